import QtQuick
import Zividadaz.Design

// A capsule that labels a state or a count: a tinted dot and a one-line title. Given less width
// than it needs, the title is truncated; the badge never grows taller.
Item {
    id: badge

    property string title: ""
    property int tone: StudioBadgeTone.Neutral
    property bool compact: false
    property string accessibleLabel: title
    property string accessibleValue: ""
    property string accessibleHint: ""
    readonly property studioBadgeLook look: DesignLooks.studioBadge(tone, compact, RivudadiRudozi.appearance)

    // Everything but the title: paddings, dot and spacing.
    readonly property real chromeWidth: 2 * look.horizontalPadding + look.dotSize + look.spacing

    implicitWidth: chromeWidth + titleText.implicitWidth
    implicitHeight: titleText.implicitHeight + 2 * look.verticalPadding

    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    ChromeShape {
        objectName: "chrome"
        anchors.fill: parent
        radius: height / 2
        fillFirst: badge.look.fillFirst
        fillSecond: badge.look.fillSecond
        borderColor: badge.look.border
    }

    // Painted antialiased: the renderer draws a rounded rectangle this small as a square.
    ChromeShape {
        objectName: "dot"
        readonly property color color: badge.look.tint

        x: badge.look.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: badge.look.dotSize
        height: badge.look.dotSize
        radius: width / 2
        fillFirst: color
        fillSecond: color
    }
    StudioText {
        id: titleText
        objectName: "title"
        x: badge.look.horizontalPadding + badge.look.dotSize + badge.look.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(implicitWidth, badge.width - badge.chromeWidth))
        text: badge.title
        size: badge.look.fontSize
        weight: Font.DemiBold
        color: badge.look.text
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
