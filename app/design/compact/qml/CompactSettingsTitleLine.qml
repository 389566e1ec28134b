import QtQuick
import Zividadaz.Design

// The title of a settings card or row with its optional compact badge, the two aligned on the
// first baseline 8 apart. A card pushes the badge to its right end (past a gap of at least 8); a
// row keeps it right after the title. A title that does not fit wraps.
Item {
    id: line

    property string text: ""
    property real size: 11.5
    property color color: RivudadiRudozi.secondaryText
    property string badgeTitle: ""
    property int badgeTone: StudioBadgeTone.Neutral
    property bool badgeAtEnd: false

    readonly property bool showsBadge: badgeTitle !== ""
    readonly property real spacing: 8
    // The spacer of a card's header sits between two spacings of the stack.
    readonly property real spacerSpace: badgeAtEnd ? 2 * spacing : 0
    readonly property real badgeSpace: showsBadge ? spacing + badge.implicitWidth : 0
    readonly property real titleTop: Math.max(0, badgeBaseline - titleText.baselineOffset)
    readonly property real badgeTop: titleTop + titleText.baselineOffset - badgeBaseline
    readonly property real badgeBaseline: (badge.implicitHeight - badgeMetrics.height) / 2 + badgeMetrics.ascent

    implicitWidth: titleText.implicitWidth + spacerSpace + badgeSpace
    implicitHeight: Math.max(titleTop + titleText.height, showsBadge ? badgeTop + badge.height : 0)

    StudioText {
        id: titleText
        objectName: "title"
        y: line.titleTop
        width: Math.max(0, Math.min(implicitWidth, line.width - line.spacerSpace - line.badgeSpace))
        text: line.text
        size: line.size
        weight: Font.DemiBold
        color: line.color
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    StudioCompactBadge {
        id: badge
        objectName: "badge"
        x: line.badgeAtEnd ? line.width - width : titleText.width + line.spacing
        y: line.badgeTop
        visible: line.showsBadge
        title: line.badgeTitle
        tone: line.badgeTone
        Accessible.ignored: true
    }
    FontMetrics {
        id: badgeMetrics
        font: Typography.font(badge.look.fontSize, Font.DemiBold)
    }
}
