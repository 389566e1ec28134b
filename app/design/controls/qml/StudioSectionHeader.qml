import QtQuick
import Zividadaz.Design

// Heads a card: an upper-case eyebrow, a title, a subtitle of at most two lines and an optional
// badge at the top right (absent or empty: none). Compact, it uses the inspector's smaller type
// scale.
Item {
    id: header

    property string eyebrow: ""
    property string title: ""
    property string subtitle: ""
    property var badge
    property int tone: StudioBadgeTone.Neutral
    property bool compact: false
    property string accessibleLabel: title
    property string accessibleValue: AccessibilityText.joined([subtitle, OptionalText.text(badge)])
    property string accessibleHint: ""

    // The stack's spacing of 10 on both sides of a spacer of at least 10.
    readonly property real minimumGap: 30
    readonly property bool showsBadge: OptionalText.shown(badge)
    readonly property real badgeSpace: showsBadge ? minimumGap + badgeItem.implicitWidth : 20

    implicitWidth: Math.max(eyebrowText.implicitWidth, titleText.implicitWidth, subtitleText.implicitWidth) + badgeSpace
    implicitHeight: Math.max(column.implicitHeight, showsBadge ? badgeItem.implicitHeight : 0)

    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    Column {
        id: column
        width: Math.max(0, header.width - header.badgeSpace)
        spacing: header.compact ? 3 : 4

        StudioText {
            id: eyebrowText
            objectName: "eyebrow"
            width: parent.width
            text: header.eyebrow.toUpperCase()
            size: header.compact ? 9.2 : 9.5
            weight: Font.DemiBold
            tracking: header.compact ? 0.65 : 0.7
            color: RivudadiRudozi.tertiaryText
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        StudioText {
            id: titleText
            objectName: "title"
            width: parent.width
            text: header.title
            size: header.compact ? 14.5 : 15
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        StudioText {
            id: subtitleText
            objectName: "subtitle"
            width: parent.width
            text: header.subtitle
            size: header.compact ? 10.5 : 11
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    StudioBadge {
        id: badgeItem
        objectName: "badge"
        anchors.right: parent.right
        anchors.top: parent.top
        visible: header.showsBadge
        title: OptionalText.text(header.badge)
        tone: header.tone
        Accessible.ignored: true
    }
}
