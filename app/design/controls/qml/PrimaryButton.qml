import QtQuick
import Zividadaz.Design

// A tone dot beside an icon and a title, in the main button style; the editor's action cluster
// uses it. An absent or empty tooltip shows none. Clicking emits `clicked`.
StudioButton {
    id: control

    property string title: ""
    // A symbol name; T.Button keeps `icon` for itself.
    property string iconName: ""
    property var tooltip
    // The side its hover help prefers (TooltipController.Above or Below).
    property alias tooltipSide: help.preferredSide

    text: ""
    accessibleLabel: title
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(minimumHeight, content.implicitHeight + topPadding + bottomPadding)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        Rectangle {
            objectName: "toneDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: DesignLooks.primaryButtonDot(control.tone, RivudadiRudozi.appearance)
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                name: control.iconName
                size: 12
                weight: Font.DemiBold
                color: control.look.foreground
            }
            StudioText {
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                size: 12
                weight: Font.DemiBold
                color: control.look.foreground
                Accessible.ignored: true
            }
        }
    }

    StudioHelp {
        id: help
        text: control.tooltip
    }
}
