import QtQuick
import Zividadaz.Design

// The chip of the choice, look and frame grids: an InspectorCompactChip with a title and
// optionally a symbol before it, but no subtitle, badge or check mark. It draws, sizes and speaks
// as that chip does, in three items instead of a dozen (five with a symbol): the grids build chips
// by the dozen on every module switch. Filling (the default), it takes the width it is given and
// may cut its title; hugging (`fillsWidth: false`), it is as wide as its content and is given no
// width. The caller owns the selection: `action` is called on a click and `isSelected` is passed
// back.
ChromeShape {
    id: chip

    property string title: ""
    property var icon
    property int tone: StudioBadgeTone.Neutral
    property bool isSelected: false
    property bool fillsWidth: true
    property var accessibilityLabel
    property var accessibilityHint
    // A function; called through `call`, as Qt 6.4's qmllint will not see a `var` called directly.
    required property var action

    readonly property bool hasIcon: OptionalText.present(icon)
    readonly property color foreground: InspectorCompactChrome.chipForegroundColor(isSelected, tone, RivudadiRudozi.appearance)
    readonly property diagonalFill fill: InspectorCompactChrome.chipBackground(isSelected, RivudadiRudozi.appearance)
    readonly property string accessibleLabel: InspectorCompactAccessibility.overridden(accessibilityLabel, title)
    readonly property string accessibleValue: ""
    readonly property string accessibleHint: InspectorCompactAccessibility.hint(accessibilityHint)

    readonly property real horizontalPadding: InspectorCompactMetrics.chipHorizontalPadding
    readonly property real verticalPadding: InspectorCompactMetrics.chipVerticalPadding
    readonly property real spacing: 7
    readonly property real iconSize: 12
    // The line but its title: paddings, the symbol with its gap, and the spacer a filling chip
    // keeps after its title (its gap and least width).
    readonly property real chromeWidth: 2 * horizontalPadding + (hasIcon ? iconSize + spacing : 0)
                                        + (fillsWidth ? spacing + 6 : 0)
    readonly property real stackHeight: Math.max(hasIcon ? iconSize : 0, titleText.height)
    readonly property real contentHeight: Math.max(InspectorCompactMetrics.chipMinHeight, stackHeight)
    readonly property real stackTop: verticalPadding + (contentHeight - stackHeight) / 2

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

    // Built only for a chip with a symbol; placed as the full chip places its symbol box.
    Loader {
        objectName: "icon"
        active: chip.hasIcon
        visible: chip.hasIcon
        x: chip.horizontalPadding
        y: chip.stackTop + (chip.stackHeight - height) / 2
        width: chip.iconSize
        height: chip.iconSize

        // Qt 6.4's qmllint does not see the document's ids from inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: Item {
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                y: (chip.iconSize - height) / 2
                name: OptionalText.text(chip.icon)
                size: 11
                color: chip.foreground
                Accessible.ignored: true
            }
        }
        // qmllint enable unqualified
    }

    StudioText {
        id: titleText
        objectName: "title"
        x: chip.horizontalPadding + (chip.hasIcon ? chip.iconSize + chip.spacing : 0)
        y: chip.stackTop + (chip.stackHeight - height) / 2
        width: Math.max(0, Math.min(implicitWidth, (chip.fillsWidth ? chip.width : chip.implicitWidth) - chip.chromeWidth))
        text: chip.title
        size: 10.5
        weight: Font.DemiBold
        color: chip.foreground
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
