import QtQuick
import Zividadaz.Design

// A list line of the inspector: a title (and a subtitle of at most two lines), optionally a symbol
// tile at the left, a value badge and a badge at the right. With an `action` (a function) the whole
// row is a button that calls it and ends in a chevron; without one it ignores clicks and, when
// selected, ends in a check mark. Selection changes only the border and the mark. Optional texts
// are `var`: a present but empty subtitle aligns the line to the top yet draws nothing; an empty
// value or badge is not drawn and not spoken.
Item {
    id: row

    property string title: ""
    property var subtitle
    property var value
    property var badge
    property var icon
    property int tone: StudioBadgeTone.Neutral
    property bool isSelected: false
    property var accessibilityLabel
    property var accessibilityValue
    property var accessibilityHint
    // A function; called through `call`, as Qt 6.4's qmllint will not see a `var` called directly.
    property var action

    readonly property bool hasAction: typeof action === "function"
    readonly property bool hasSubtitle: OptionalText.present(subtitle)
    readonly property bool hasIcon: OptionalText.present(icon)
    readonly property bool showsValue: OptionalText.shown(value)
    readonly property bool showsBadge: OptionalText.shown(badge)
    readonly property string markSymbol: hasAction ? "chevron.right" : isSelected ? "checkmark" : ""
    readonly property color toneColor: InspectorCompactChrome.accentColor(tone, RivudadiRudozi.appearance)
    readonly property diagonalFill fill: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance)
    readonly property color tileFill: RivudadiRudozi.withOpacity(toneColor, 0.12)

    readonly property string accessibleLabel: InspectorCompactAccessibility.overridden(accessibilityLabel, title)
    readonly property string accessibleValue: InspectorCompactAccessibility.overridden(
                                                  accessibilityValue,
                                                  InspectorCompactAccessibility.rowValue(subtitle, value, badge))
    readonly property string accessibleHint: InspectorCompactAccessibility.hint(accessibilityHint)

    readonly property real spacing: 8
    readonly property real spacerMinimum: 8
    readonly property real tileSize: 24
    readonly property real horizontalPadding: InspectorCompactMetrics.rowHorizontalPadding
    readonly property real verticalPadding: InspectorCompactMetrics.rowVerticalPadding
    // The line but its text column: paddings, tile, spacer and trailing items, each with its gap.
    readonly property real chromeWidth: 2 * horizontalPadding + (hasIcon ? tileSize + spacing : 0) + spacing + spacerMinimum
                                        + (showsValue ? spacing + valueBadge.implicitWidth : 0)
                                        + (showsBadge ? spacing + badgeItem.implicitWidth : 0)
                                        + (markSymbol !== "" ? spacing + mark.width : 0)
    readonly property real columnWidth: Math.max(0, width - chromeWidth)
    readonly property real stackHeight: Math.max(hasIcon ? tileSize : 0, texts.implicitHeight,
                                                 showsValue ? valueBadge.implicitHeight : 0,
                                                 showsBadge ? badgeItem.implicitHeight : 0,
                                                 markSymbol !== "" ? mark.height : 0)
    readonly property real contentHeight: Math.max(InspectorCompactMetrics.rowMinHeight, stackHeight)
    readonly property real stackTop: verticalPadding + (contentHeight - stackHeight) / 2
    readonly property real markRight: width - horizontalPadding
    readonly property real badgeRight: markRight - (markSymbol !== "" ? mark.width + spacing : 0)
    readonly property real valueRight: badgeRight - (showsBadge ? badgeItem.implicitWidth + spacing : 0)

    function itemY(itemHeight: real): real {
        return stackTop + (hasSubtitle ? 0 : (stackHeight - itemHeight) / 2);
    }

    implicitWidth: chromeWidth + texts.naturalWidth
    implicitHeight: contentHeight + 2 * verticalPadding

    // A row with an action is a button: a Tab stop that Space and Enter press.
    readonly property real focusRingRadius: InspectorCompactMetrics.rowCornerRadius
    activeFocusOnTab: hasAction
    Keys.onSpacePressed: row.press()
    Keys.onReturnPressed: row.press()
    Keys.onEnterPressed: row.press()

    function press() {
        if (hasAction)
            action.call(null);
    }

    Accessible.role: hasAction ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)
    Accessible.selected: isSelected
    Accessible.onPressAction: row.press()

    ControlTapHandler {
        enabled: row.hasAction
        onTapped: row.action.call(null)
    }

    ChromeShape {
        objectName: "chrome"
        anchors.fill: parent
        radius: InspectorCompactMetrics.rowCornerRadius
        fillFirst: row.fill.first
        fillSecond: row.fill.second
        borderColor: row.isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.3) : RivudadiRudozi.insetBorder
    }

    ChromeShape {
        objectName: "iconTile"
        visible: row.hasIcon
        x: row.horizontalPadding
        y: row.itemY(height)
        width: row.tileSize
        height: row.tileSize
        radius: 8
        fillFirst: row.tileFill
        fillSecond: row.tileFill
        borderColor: RivudadiRudozi.withOpacity(row.toneColor, 0.16)

        SymbolIcon {
            anchors.centerIn: parent
            name: OptionalText.text(row.icon)
            size: 11
            weight: Font.DemiBold
            color: row.toneColor
            Accessible.ignored: true
        }
    }

    CompactTextColumn {
        id: texts
        x: row.horizontalPadding + (row.hasIcon ? row.tileSize + row.spacing : 0)
        y: row.itemY(implicitHeight)
        width: row.columnWidth
        title: row.title
        subtitle: row.subtitle
        helpAround: row
    }

    InspectorCompactValueBadge {
        id: valueBadge
        objectName: "valueBadge"
        visible: row.showsValue
        x: row.valueRight - width
        y: row.itemY(height)
        value: OptionalText.text(row.value)
        tone: row.tone
        isMonospaced: true
        Accessible.ignored: true
    }
    // Built only while shown: most rows have no badge.
    Loader {
        id: badgeItem
        objectName: "badge"
        visible: row.showsBadge
        active: row.showsBadge
        x: row.badgeRight - width
        y: row.itemY(height)

        // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: StudioBadge {
            title: OptionalText.text(row.badge)
            tone: row.tone
            Accessible.ignored: true
        }
        // qmllint enable unqualified
    }
    SymbolIcon {
        id: mark
        objectName: "mark"
        visible: row.markSymbol !== ""
        x: row.markRight - width
        y: row.itemY(height)
        name: row.markSymbol
        size: row.hasAction ? 9 : 9.5
        weight: row.hasAction ? Font.DemiBold : Font.Bold
        color: row.hasAction ? RivudadiRudozi.tertiaryText : row.toneColor
        Accessible.ignored: true
    }
}
