import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// A titled number of the inspector: title and subtitle, the value in a badge, buttons that step
// it by `step` within `range`, and, when there are presets, a grid of chips. The caller owns the
// value: `value` goes in (the model's), and each press or chip emits `valueEdited` with a value
// clamped into the range. A value outside the range shows as the bound and stays stored until
// the user acts. A preset is `{ title, value }`; it shows as current within half a step.
Item {
    id: control

    property string title: ""
    property string subtitle: ""
    property real value: 0
    property real from: 0
    property real to: 1
    property real step: 1
    property var presets: []
    // A function of the clamped value giving the badge's text.
    required property var format

    signal valueEdited(real value)

    readonly property real currentValue: InspectorStepperRules.current(value, from, to)
    readonly property string formattedValue: String(format.call(null, currentValue))
    readonly property bool hasPresets: presets.length > 0

    function increase() {
        valueEdited(InspectorStepperRules.incremented(value, from, to, step));
    }
    function decrease() {
        valueEdited(InspectorStepperRules.decremented(value, from, to, step));
    }
    function choose(preset: real) {
        valueEdited(InspectorStepperRules.written(preset, from, to));
    }

    // The two buttons at the right, 2 apart; the badge 8 left of them; the texts 12 left of it.
    readonly property real buttonsWidth: 2 * 28 + 2
    readonly property real textWidth: Math.max(0, badge.x - 12)
    readonly property real headerHeight: Math.max(titleText.height + 3 + subtitleText.height, badge.height, 28)

    implicitWidth: 280
    implicitHeight: headerHeight + (hasPresets ? 8 + presetGrid.implicitHeight : 0)

    Accessible.role: Accessible.SpinBox
    Accessible.name: title
    Accessible.description: formattedValue
    Accessible.onIncreaseAction: control.increase()
    Accessible.onDecreaseAction: control.decrease()

    // The editor's regular symbol button (EditorIconButton's look without a tooltip) in three
    // parts instead of a full control: a stepper is built many times per module. Clicked, or with
    // the focus on Space, Enter or Return, it steps; disabled, it is drawn at 0.4 and ignores both.
    component StepButton: ChromeShape {
        id: button

        property string symbol: ""
        signal activated()

        implicitWidth: 28
        implicitHeight: 28
        opacity: enabled ? 1 : 0.4
        radius: 9
        fillFirst: RivudadiRudozi.insetBackground
        fillSecond: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.88)
        borderColor: RivudadiRudozi.insetBorder
        borderWidth: 1
        activeFocusOnTab: true

        Accessible.role: Accessible.Button
        Accessible.name: symbol
        Accessible.onPressAction: {
            if (button.enabled)
                button.activated();
        }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                button.activated();
            }
        }

        TapHandler {
            onTapped: button.activated()
        }
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            name: button.symbol
            size: 11.5
            color: RivudadiRudozi.primaryText
            Accessible.ignored: true
        }
    }

    // Placed by hand, not by Column and Row: a stepper is built many times per module, and a
    // positioner is an item more that lays its children out again on the next polish.
    StudioText {
        id: titleText
        objectName: "title"
        width: control.textWidth
        text: control.title
        size: 12
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        elide: Text.ElideRight
    }
    StudioText {
        id: subtitleText
        objectName: "subtitle"
        y: titleText.height + 3
        width: control.textWidth
        text: control.subtitle
        size: 11
        weight: Font.Medium
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.WordWrap
    }
    Rectangle {
        id: badge
        objectName: "valueBadge"
        x: control.width - control.buttonsWidth - 8 - width
        implicitWidth: badgeText.implicitWidth + 18
        implicitHeight: badgeText.implicitHeight + 8
        width: implicitWidth
        height: implicitHeight
        radius: height / 2
        color: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.75)

        StudioText {
            id: badgeText
            objectName: "valueText"
            anchors.centerIn: parent
            text: control.formattedValue
            size: 11
            weight: Font.Bold
            monospaced: true
            color: RivudadiRudozi.accentCool
        }
    }
    StepButton {
        objectName: "decrementButton"
        x: control.width - control.buttonsWidth
        symbol: "minus"
        enabled: InspectorStepperRules.canDecrement(control.value, control.from, control.to)
        onActivated: control.decrease()
    }
    StepButton {
        objectName: "incrementButton"
        x: control.width - 28
        symbol: "plus"
        enabled: InspectorStepperRules.canIncrement(control.value, control.from, control.to)
        onActivated: control.increase()
    }

    // Most steppers have no presets: the grid and its chips are built only for one that has.
    Loader {
        id: presetGrid
        objectName: "presetGrid"
        visible: control.hasPresets
        active: control.hasPresets
        y: control.headerHeight + 8

        // Qt 6.4's qmllint takes the control's id inside a component for an unqualified name (a
        // gap of the linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: Grid {
            id: grid
            width: control.width
            columns: InspectorStepperRules.presetColumnCount(width)
            rowSpacing: 8
            columnSpacing: 8

            Repeater {
                model: control.presets

                delegate: Item {
                    id: chip

                    required property var modelData
                    readonly property bool selected: InspectorStepperRules.presetSelected(
                        control.value, chip.modelData.value, control.from, control.to, control.step)

                    objectName: "preset " + chip.modelData.title
                    width: InspectorStepperRules.presetColumnWidth(grid.width)
                    implicitHeight: chipText.implicitHeight + 12

                    Accessible.role: Accessible.Button
                    Accessible.name: chip.modelData.title
                    Accessible.checked: chip.selected
                    Accessible.onPressAction: control.choose(chip.modelData.value)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: chip.selected ? RivudadiRudozi.accentStrong : RivudadiRudozi.panelBackground
                        border.width: 1
                        border.color: chip.selected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentCool, 0.7)
                                                    : RivudadiRudozi.insetBorder
                    }
                    StudioText {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.title
                        // White on the deep blue of the light appearance, near-black on the pale one of the dark.
                        color: chip.selected ? InspectorCompactChrome.chipForegroundColor(true, StudioBadgeTone.Accent, RivudadiRudozi.appearance)
                                             : RivudadiRudozi.secondaryText
                    }
                    TapHandler {
                        onTapped: control.choose(chip.modelData.value)
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
