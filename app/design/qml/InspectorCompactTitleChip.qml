import QtQuick
import Zividadaz.Design

// The chip of the choice and look grids: an InspectorCompactChip with a title alone (no
// subtitle, symbol, badge or check mark) that fills the width it is given. It draws, sizes and
// speaks as that chip does, in three items instead of a dozen: the grids build chips by the
// dozen on every module switch. The caller owns the selection: `action` is called on a click
// and `isSelected` is passed back.
ChromeShape {
    id: chip

    property string title: ""
    property int tone: StudioBadgeTone.Neutral
    property bool isSelected: false
    property var accessibilityHint
    // A function; called through `call`, as Qt 6.4's qmllint will not see a `var` called directly.
    required property var action

    readonly property color foreground: InspectorCompactChrome.chipForegroundColor(isSelected, tone, RivudadiRudozi.appearance)
    readonly property diagonalFill fill: InspectorCompactChrome.chipBackground(isSelected, RivudadiRudozi.appearance)
    readonly property string accessibleLabel: title
    readonly property string accessibleValue: ""
    readonly property string accessibleHint: InspectorCompactAccessibility.hint(accessibilityHint)

    readonly property real horizontalPadding: InspectorCompactMetrics.chipHorizontalPadding
    readonly property real verticalPadding: InspectorCompactMetrics.chipVerticalPadding
    // The paddings and the spacer a filling chip keeps after its title (its gap and least width).
    readonly property real chromeWidth: 2 * horizontalPadding + 7 + 6
    readonly property real contentHeight: Math.max(InspectorCompactMetrics.chipMinHeight, titleText.height)

    implicitWidth: chromeWidth + titleText.implicitWidth
    implicitHeight: contentHeight + 2 * verticalPadding

    radius: InspectorCompactMetrics.chipCornerRadius
    fillFirst: fill.first
    fillSecond: fill.second
    borderColor: InspectorCompactChrome.chipBorderColor(isSelected, tone, RivudadiRudozi.appearance)
    shadowColor: isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.08) : "transparent"
    shadowRadius: 4
    shadowOffsetY: 2

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)
    Accessible.selected: isSelected
    Accessible.onPressAction: chip.action.call(null)

    TapHandler {
        onTapped: chip.action.call(null)
    }

    StudioText {
        id: titleText
        objectName: "title"
        x: chip.horizontalPadding
        y: chip.verticalPadding + (chip.contentHeight - height) / 2
        width: Math.max(0, Math.min(implicitWidth, chip.width - chip.chromeWidth))
        text: chip.title
        size: 10.5
        weight: Font.DemiBold
        color: chip.foreground
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
