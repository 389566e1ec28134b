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

    implicitWidth: 280
    implicitHeight: column.implicitHeight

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

    Column {
        id: column
        width: control.width
        spacing: 8

        Item {
            id: header
            width: parent.width
            implicitHeight: Math.max(texts.implicitHeight, badge.implicitHeight, steppers.implicitHeight)

            Column {
                id: texts
                anchors.left: parent.left
                anchors.right: badge.left
                anchors.rightMargin: 12
                spacing: 3

                StudioText {
                    objectName: "title"
                    width: parent.width
                    text: control.title
                    size: 12
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                    elide: Text.ElideRight
                }
                StudioText {
                    objectName: "subtitle"
                    width: parent.width
                    text: control.subtitle
                    size: 11
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                    wrapMode: Text.WordWrap
                }
            }
            Rectangle {
                id: badge
                objectName: "valueBadge"
                anchors.right: steppers.left
                anchors.rightMargin: 8
                anchors.top: parent.top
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
            Row {
                id: steppers
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: 2

                StepButton {
                    objectName: "decrementButton"
                    symbol: "minus"
                    enabled: InspectorStepperRules.canDecrement(control.value, control.from, control.to)
                    onActivated: control.decrease()
                }
                StepButton {
                    objectName: "incrementButton"
                    symbol: "plus"
                    enabled: InspectorStepperRules.canIncrement(control.value, control.from, control.to)
                    onActivated: control.increase()
                }
            }
        }

        Grid {
            id: presetGrid
            objectName: "presetGrid"
            visible: control.hasPresets
            width: parent.width
            columns: InspectorStepperRules.presetColumnCount(width)
            rowSpacing: 8
            columnSpacing: 8

            // Qt 6.4's qmllint takes the control's id inside the delegate for an unqualified name
            // (a gap of the linter, not of the runtime).
            // qmllint disable unqualified
            Repeater {
                model: control.presets

                delegate: Item {
                    id: chip

                    required property var modelData
                    readonly property bool selected: InspectorStepperRules.presetSelected(
                        control.value, chip.modelData.value, control.from, control.to, control.step)

                    objectName: "preset " + chip.modelData.title
                    width: InspectorStepperRules.presetColumnWidth(presetGrid.width)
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
                        color: chip.selected ? Qt.rgba(0, 0, 0, 0.85) : RivudadiRudozi.secondaryText
                    }
                    TapHandler {
                        onTapped: control.choose(chip.modelData.value)
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
