import QtQuick
import Zividadaz.Design

// A collapsible group: a header line that asks to show or hide a panel of further controls. The
// caller owns the state: `expanded` goes in, a click on the header emits `toggleRequested()`, and
// the disclosure follows whatever the caller makes of it. While collapsed the content does not
// exist; `content` is built afresh each time the panel opens, at the panel's inner width. The
// panel fades and unfolds in as it opens and out as it closes (kept until it has gone), together
// with the chevron's turn.
Item {
    id: disclosure

    property string title: ""
    property var subtitle
    property var badge
    property int tone: StudioBadgeTone.Neutral
    property bool expanded: false
    property Component content

    signal toggleRequested()

    readonly property bool hasSubtitle: OptionalText.present(subtitle)
    readonly property bool showsBadge: OptionalText.shown(badge)
    readonly property Item contentItem: contentLoader.item as Item
    readonly property string accessibleLabel: title
    readonly property string accessibleValue: expanded ? "Expanded" : "Collapsed"
    readonly property string accessibleHint: "Double-tap to toggle"

    readonly property color panelFill: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.44)
    readonly property real spacing: 8
    readonly property real horizontalPadding: 10
    readonly property real verticalPadding: 6
    readonly property real panelPadding: 10
    readonly property int toggleDuration: 160
    // The header line but its text column: paddings, spacer, badge and chevron, each with its gap.
    readonly property real chromeWidth: 2 * horizontalPadding + spacing + 8
                                        + (showsBadge ? spacing + badgeItem.implicitWidth : 0) + spacing + chevron.width
    readonly property real columnWidth: Math.max(0, width - chromeWidth)
    readonly property real stackHeight: Math.max(texts.implicitHeight, showsBadge ? badgeItem.implicitHeight : 0, chevron.height)
    readonly property real contentHeight: Math.max(28, stackHeight)
    readonly property real stackTop: verticalPadding + (contentHeight - stackHeight) / 2
    readonly property real headerHeight: contentHeight + 2 * verticalPadding

    function itemY(itemHeight: real): real {
        return stackTop + (hasSubtitle ? 0 : (stackHeight - itemHeight) / 2);
    }

    implicitWidth: Math.max(chromeWidth + texts.naturalWidth,
                            expanded ? panel.implicitWidth : 0)
    // How much of the panel shows: 0 collapsed, 1 expanded, in between while it opens or closes.
    property real shownFraction: expanded ? 1 : 0
    readonly property bool panelShown: expanded || shownFraction > 0

    implicitHeight: header.height + shownFraction * (InspectorCompactMetrics.disclosureSpacing + panel.height)
    // While the panel unfolds, only its shown part draws.
    clip: shownFraction > 0 && shownFraction < 1

    // Qt 6.4's qmllint does not know the easing curve type (a gap of the linter, not of the
    // runtime).
    // qmllint disable
    Behavior on shownFraction {
        NumberAnimation { duration: disclosure.toggleDuration; easing.type: Easing.InOutQuad }
    }
    // qmllint enable

    // The header and the panel are their own chrome: an item fewer each.
    ChromeShape {
        id: header
        objectName: "header"
        width: disclosure.width
        height: disclosure.headerHeight
        radius: InspectorCompactMetrics.disclosureCornerRadius
        fillFirst: InspectorCompactChrome.disclosureBackground(RivudadiRudozi.appearance).first
        fillSecond: InspectorCompactChrome.disclosureBackground(RivudadiRudozi.appearance).second
        borderColor: RivudadiRudozi.insetBorder

        Accessible.role: Accessible.Button
        Accessible.name: disclosure.accessibleLabel
        Accessible.description: AccessibilityText.description(disclosure.accessibleValue, disclosure.accessibleHint)
        Accessible.onPressAction: disclosure.toggleRequested()

        activeFocusOnTab: true
        Keys.onSpacePressed: disclosure.toggleRequested()
        Keys.onReturnPressed: disclosure.toggleRequested()
        Keys.onEnterPressed: disclosure.toggleRequested()

        ControlTapHandler {
            onTapped: disclosure.toggleRequested()
        }

        CompactTextColumn {
            id: texts
            x: disclosure.horizontalPadding
            y: disclosure.itemY(implicitHeight)
            width: disclosure.columnWidth
            title: disclosure.title
            subtitle: disclosure.subtitle
            helpAround: disclosure
            subtitleSize: 10.2
        }
        // Built only while shown: most groups have no badge.
        Loader {
            id: badgeItem
            objectName: "badge"
            visible: disclosure.showsBadge
            active: disclosure.showsBadge
            x: chevron.x - disclosure.spacing - width
            y: disclosure.itemY(height)

            // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
            // linter, not of the runtime).
            // qmllint disable unqualified
            sourceComponent: StudioBadge {
                title: OptionalText.text(disclosure.badge)
                tone: disclosure.tone
                Accessible.ignored: true
            }
            // qmllint enable unqualified
        }
        SymbolIcon {
            id: chevron
            objectName: "chevron"
            x: header.width - disclosure.horizontalPadding - width
            y: disclosure.itemY(height)
            name: "chevron.down"
            size: 9.5
            weight: Font.DemiBold
            color: RivudadiRudozi.tertiaryText
            rotation: disclosure.expanded ? 180 : 0
            Accessible.ignored: true

            // qmllint disable
            Behavior on rotation {
                NumberAnimation { duration: disclosure.toggleDuration; easing.type: Easing.InOutQuad }
            }
            // qmllint enable
        }
    }

    ChromeShape {
        id: panel
        objectName: "panel"
        visible: disclosure.panelShown
        y: header.height + InspectorCompactMetrics.disclosureSpacing
        width: disclosure.width
        implicitWidth: column.implicitWidth + 2 * disclosure.panelPadding
        height: column.implicitHeight + 2 * disclosure.panelPadding
        opacity: disclosure.shownFraction
        radius: 12
        fillFirst: disclosure.panelFill
        fillSecond: disclosure.panelFill
        borderColor: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBorder, 0.85)

        // The content sits alone in the panel; a plain item (not a Column, which positions on the
        // next polish) keeps the panel's height right the moment the content is built.
        Item {
            id: column
            x: disclosure.panelPadding
            y: disclosure.panelPadding
            width: panel.width - 2 * disclosure.panelPadding
            implicitWidth: contentLoader.implicitWidth
            implicitHeight: contentLoader.height

            Loader {
                id: contentLoader
                objectName: "content"
                width: column.width
                active: disclosure.panelShown
                sourceComponent: disclosure.content
            }
        }
    }
}
