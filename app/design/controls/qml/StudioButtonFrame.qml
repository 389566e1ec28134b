import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// The shared body of the two button styles: an optional symbol and the label centred on a chrome
// shape. The styles feed it their look; it owns no colour rules.
T.Button {
    id: control

    property bool reduceMotion: MotionPreference.reduceMotion
    property string symbol: ""
    property string accessibleLabel: text
    property string accessibleValue: ""
    property string accessibleHint: ""

    property real minimumHeight: 0
    property real cornerRadius: 10
    property color foreground: "black"
    property color fillFirst: "transparent"
    property color fillSecond: "transparent"
    property color borderColor: "transparent"
    property color highlightColor: "transparent"
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real shadowOffsetY: 0
    property real pressScale: 1

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(minimumHeight, content.implicitHeight + topPadding + bottomPadding)
    spacing: 6

    scale: pressScale
    // Qt 6.4's qmllint does not know the easing curve type (a gap of the linter, not of the
    // runtime), so the animations below are not linted.
    // qmllint disable
    Behavior on scale {
        enabled: !control.reduceMotion
        NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
    }
    // qmllint enable

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    // A plain child rather than the content item: the content item is created late, and an id in
    // it would undo that.
    Row {
        id: content
        anchors.centerIn: parent
        spacing: control.spacing

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.symbol !== ""
            name: control.symbol
            size: 11.5
            weight: Font.DemiBold
            color: control.foreground
        }
        StudioText {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            size: 11.5
            weight: Font.DemiBold
            color: control.foreground
            Accessible.ignored: true
        }
    }

    background: ChromeShape {
        objectName: "chrome"
        radius: control.cornerRadius
        fillFirst: control.fillFirst
        fillSecond: control.fillSecond
        borderColor: control.borderColor
        highlightColor: control.highlightColor
        highlightWidth: 0.8
        shadowColor: control.shadowColor
        shadowRadius: control.shadowRadius
        shadowOffsetY: control.shadowOffsetY

        // qmllint disable
        Behavior on fillFirst {
            enabled: !control.reduceMotion
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        Behavior on fillSecond {
            enabled: !control.reduceMotion
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        Behavior on borderColor {
            enabled: !control.reduceMotion
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        Behavior on highlightColor {
            enabled: !control.reduceMotion
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        Behavior on shadowColor {
            enabled: !control.reduceMotion
            ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
        }
        // qmllint enable
    }
}
