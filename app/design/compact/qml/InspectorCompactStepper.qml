import QtQuick
import Zividadaz.Design

// The inspector's bounded number: a title and subtitle, the value in a value badge, buttons that
// step it down and up within [from, to], and an optional grid of preset chips. The caller owns the
// value: `value` goes in and every action emits `valueEdited(v)` with a value inside the range,
// never writing `value` itself. A stored value outside the range is shown and stepped from
// clamped, but stays stored until the user acts. `format` turns a value into its text. A preset
// is a `{ title, value }` object; titles are distinct. Whole-number ranges and steps step by
// whole numbers.
Item {
    id: stepper

    property string title: ""
    property string subtitle: ""
    property real value: 0
    property real from: 0
    property real to: 1
    property real step: 1
    property int tone: StudioBadgeTone.Neutral
    property var presets: []
    // A function; called through `call`, as Qt 6.4's qmllint will not see a `var` called directly.
    required property var format

    signal valueEdited(real value)

    readonly property real currentValue: CompactStepperRules.current(value, from, to)
    readonly property bool canDecrement: CompactStepperRules.canDecrement(value, from, to)
    readonly property bool canIncrement: CompactStepperRules.canIncrement(value, from, to)
    readonly property string formattedValue: String(format.call(null, currentValue))
    readonly property string accessibleLabel: title
    readonly property string accessibleValue: formattedValue
    readonly property string accessibleHint: subtitle

    readonly property bool hasPresets: presets.length > 0
    readonly property int presetColumns: CompactStepperRules.presetColumnCount(width)
    readonly property real presetColumnWidth: CompactStepperRules.presetColumnWidth(width)
    readonly property real headerGaps: 10 + 8 + 10
    readonly property real buttonSize: 22
    readonly property real buttonSpacing: 4
    readonly property real buttonsTop: badge.implicitHeight + 6
    // The value badge over the two buttons, right-aligned; the texts take the width left of them.
    readonly property real valueWidth: Math.max(badge.implicitWidth, 2 * buttonSize + buttonSpacing)
    readonly property real textWidth: Math.max(0, width - headerGaps - valueWidth)
    readonly property real textHeight: titleText.height + 1.5 + subtitleText.height
    readonly property real headerHeight: Math.max(textHeight, buttonsTop + buttonSize)

    function decrease() {
        valueEdited(CompactStepperRules.decremented(value, from, to, step));
    }
    function increase() {
        valueEdited(CompactStepperRules.incremented(value, from, to, step));
    }
    function choose(preset: real) {
        valueEdited(CompactStepperRules.presetChoice(preset, from, to));
    }

    implicitWidth: Math.max(textWidth + headerGaps + valueWidth,
                            hasPresets ? presetGrid.implicitWidth : 0)
    implicitHeight: headerHeight + (hasPresets ? 8 + presetGrid.implicitHeight : 0)

    // A step that reaches a bound disables the button it was pressed on, which drops the focus:
    // the keyboard's focus goes on to the other button instead of leaving the stepper.
    function keepFocus(focused: Item) {
        if (focused && !focused.enabled) {
            const other = focused === increaseButton ? decreaseButton : increaseButton;
            if (other.enabled)
                other.forceActiveFocus(Qt.TabFocusReason);
        }
    }
    function stepFromKeyboard(up: bool) {
        const focused = increaseButton.activeFocus ? increaseButton : decreaseButton.activeFocus ? decreaseButton : null;
        if (up && canIncrement)
            increase();
        else if (!up && canDecrement)
            decrease();
        else
            return;
        keepFocus(focused);
    }

    Keys.onUpPressed: stepFromKeyboard(true)
    Keys.onDownPressed: stepFromKeyboard(false)

    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    // The button is its own chrome: one item fewer per button, as a stepper is built many times
    // per module.
    component StepButton: ChromeShape {
        id: button

        property string symbol: ""
        property string accessibleLabel: ""
        // Whether the button steps up.
        property bool up: false
        signal activated()
        // Space or Enter while focused: the stepper decides, as the focus may have to move on.
        signal keyPressed()

        implicitWidth: 22
        implicitHeight: 22
        radius: 7
        fillFirst: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance).first
        fillSecond: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance).second
        borderColor: RivudadiRudozi.insetBorder

        Accessible.role: Accessible.Button
        Accessible.name: accessibleLabel
        Accessible.onPressAction: {
            if (button.enabled)
                button.activated();
        }

        // A disabled button is no Tab stop; Up and Down reach the stepper from either button.
        activeFocusOnTab: true
        Keys.onSpacePressed: button.keyPressed()
        Keys.onReturnPressed: button.keyPressed()
        Keys.onEnterPressed: button.keyPressed()

        ControlTapHandler {
            onTapped: button.activated()
        }
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            name: button.symbol
            size: 10.5
            weight: Font.DemiBold
            color: button.enabled ? RivudadiRudozi.primaryText : RivudadiRudozi.tertiaryText
            Accessible.ignored: true
        }
    }

    // Placed by hand, not by Column and Row: a stepper is built many times per module, and a
    // positioner is an item more that lays its children out again on the next polish.
    StudioText {
        id: titleText
        objectName: "title"
        width: stepper.textWidth
        text: stepper.title
        size: 11.5
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    StudioText {
        id: subtitleText
        objectName: "subtitle"
        y: titleText.height + 1.5
        width: stepper.textWidth
        text: stepper.subtitle
        size: 10
        weight: Font.Medium
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    InspectorCompactValueBadge {
        id: badge
        objectName: "valueBadge"
        x: stepper.width - width
        value: stepper.formattedValue
        tone: stepper.tone
        isMonospaced: true
        Accessible.ignored: true
    }
    StepButton {
        id: decreaseButton
        objectName: "decrease"
        x: stepper.width - 2 * stepper.buttonSize - stepper.buttonSpacing
        y: stepper.buttonsTop
        symbol: "minus"
        enabled: stepper.canDecrement
        accessibleLabel: "Decrease " + stepper.title
        onActivated: stepper.decrease()
        onKeyPressed: stepper.stepFromKeyboard(false)
    }
    StepButton {
        id: increaseButton
        objectName: "increase"
        x: stepper.width - stepper.buttonSize
        y: stepper.buttonsTop
        symbol: "plus"
        up: true
        enabled: stepper.canIncrement
        accessibleLabel: "Increase " + stepper.title
        onActivated: stepper.increase()
        onKeyPressed: stepper.stepFromKeyboard(true)
    }

    // Most steppers have no presets: the grid and its chips are built only for one that has.
    Loader {
        id: presetGrid
        objectName: "presets"
        visible: stepper.hasPresets
        active: stepper.hasPresets
        y: stepper.headerHeight + 8

        // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: Grid {
            columns: stepper.presetColumns
            columnSpacing: 6
            rowSpacing: 6

            Repeater {
                model: stepper.presets
                delegate: InspectorCompactTitleChip {
                    required property var modelData
                    objectName: "preset-" + modelData.title
                    width: stepper.presetColumnWidth
                    title: modelData.title
                    tone: stepper.tone
                    isSelected: CompactStepperRules.presetSelected(stepper.value, modelData.value, stepper.from, stepper.to)
                    showsSelectionIndicator: true
                    onActivated: stepper.choose(modelData.value)
                }
            }
        }
        // qmllint enable unqualified
    }
}
