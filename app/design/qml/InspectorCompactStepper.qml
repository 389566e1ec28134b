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
    readonly property real headerHeight: Math.max(textColumn.implicitHeight, valueColumn.implicitHeight)

    function decrease() {
        valueEdited(CompactStepperRules.decremented(value, from, to, step));
    }
    function increase() {
        valueEdited(CompactStepperRules.incremented(value, from, to, step));
    }
    function choose(preset: real) {
        valueEdited(CompactStepperRules.presetChoice(preset, from, to));
    }

    implicitWidth: Math.max(textColumn.implicitWidth + headerGaps + valueColumn.implicitWidth,
                            hasPresets ? presetGrid.implicitWidth : 0)
    implicitHeight: headerHeight + (hasPresets ? 8 + presetGrid.implicitHeight : 0)

    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    // The button is its own chrome: one item fewer per button, as a stepper is built many times
    // per module.
    component StepButton: ChromeShape {
        id: button

        property string symbol: ""
        property string accessibleLabel: ""
        signal activated()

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

        TapHandler {
            onTapped: button.activated()
        }
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            name: button.symbol
            size: 10.5
            color: button.enabled ? RivudadiRudozi.primaryText : RivudadiRudozi.tertiaryText
            Accessible.ignored: true
        }
    }

    Column {
        id: textColumn
        width: Math.max(0, stepper.width - stepper.headerGaps - valueColumn.implicitWidth)
        spacing: 1.5

        StudioText {
            objectName: "title"
            width: parent.width
            text: stepper.title
            size: 11.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        StudioText {
            objectName: "subtitle"
            width: parent.width
            text: stepper.subtitle
            size: 10
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    Column {
        id: valueColumn
        x: stepper.width - width
        spacing: 6

        InspectorCompactValueBadge {
            objectName: "valueBadge"
            anchors.right: parent.right
            value: stepper.formattedValue
            tone: stepper.tone
            isMonospaced: true
            Accessible.ignored: true
        }
        Row {
            anchors.right: parent.right
            spacing: 4

            StepButton {
                objectName: "decrease"
                symbol: "minus"
                enabled: stepper.canDecrement
                accessibleLabel: "Decrease " + stepper.title
                onActivated: stepper.decrease()
            }
            StepButton {
                objectName: "increase"
                symbol: "plus"
                enabled: stepper.canIncrement
                accessibleLabel: "Increase " + stepper.title
                onActivated: stepper.increase()
            }
        }
    }

    Grid {
        id: presetGrid
        objectName: "presets"
        visible: stepper.hasPresets
        y: stepper.headerHeight + 8
        columns: stepper.presetColumns
        columnSpacing: 6
        rowSpacing: 6

        // Qt 6.4's qmllint does not see the document's ids inside a delegate (a gap of the linter,
        // not of the runtime).
        // qmllint disable unqualified
        Repeater {
            model: stepper.hasPresets ? stepper.presets : []
            delegate: InspectorCompactChip {
                required property var modelData
                objectName: "preset-" + modelData.title
                width: stepper.presetColumnWidth
                title: modelData.title
                tone: stepper.tone
                isSelected: CompactStepperRules.presetSelected(stepper.value, modelData.value, stepper.from, stepper.to)
                showsSelectionIndicator: true
                fillsWidth: true
                action: function() {
                    stepper.choose(modelData.value);
                }
            }
        }
        // qmllint enable unqualified
    }
}
