import QtQuick
import Zividadaz.Design

// Heads a group of controls inside an inspector module: StudioSectionHeader at the compact type
// scale (an upper-case eyebrow, a title, a subtitle of at most two lines and an optional badge at
// the top right; absent or empty: none). Placed by hand instead of by a Column, and the badge built
// only while shown: every module switch builds a header.
Item {
    id: header

    property string eyebrow: ""
    property string title: ""
    property string subtitle: ""
    property var badge
    property int tone: StudioBadgeTone.Neutral
    readonly property bool compact: true
    property string accessibleLabel: title
    property string accessibleValue: AccessibilityText.joined([subtitle, OptionalText.text(badge)])
    property string accessibleHint: ""

    // The stack's spacing of 10 on both sides of a spacer of at least 10.
    readonly property real minimumGap: 30
    readonly property bool showsBadge: OptionalText.shown(badge)
    readonly property real badgeSpace: showsBadge ? minimumGap + badgeHolder.implicitWidth : 20
    readonly property real textWidth: Math.max(0, width - badgeSpace)
    readonly property real spacing: 3
    readonly property real textsHeight: subtitleText.y + subtitleText.height

    implicitWidth: Math.max(eyebrowText.implicitWidth, titleText.implicitWidth, subtitleText.implicitWidth) + badgeSpace
    implicitHeight: Math.max(textsHeight, showsBadge ? badgeHolder.implicitHeight : 0)

    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    StudioText {
        id: eyebrowText
        objectName: "eyebrow"
        width: header.textWidth
        text: header.eyebrow.toUpperCase()
        size: 9.2
        weight: Font.DemiBold
        tracking: 0.65
        color: RivudadiRudozi.tertiaryText
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    StudioText {
        id: titleText
        objectName: "title"
        y: eyebrowText.height + header.spacing
        width: header.textWidth
        text: header.title
        size: 14.5
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    StudioText {
        id: subtitleText
        objectName: "subtitle"
        y: titleText.y + titleText.height + header.spacing
        width: header.textWidth
        text: header.subtitle
        size: 10.5
        weight: Font.Medium
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Loader {
        id: badgeHolder
        objectName: "badge"
        x: header.width - width
        visible: header.showsBadge
        active: header.showsBadge

        // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: StudioBadge {
            title: OptionalText.text(header.badge)
            tone: header.tone
            Accessible.ignored: true
        }
        // qmllint enable unqualified
    }
}
