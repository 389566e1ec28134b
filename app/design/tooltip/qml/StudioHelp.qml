import QtQml
import QtQuick
import Zividadaz.Design

// A control's hover help: declared inside the control, it shows `text` in a bubble 0.18 s after
// the pointer comes to rest on it and gives the control that text as its accessibility hint. An
// absent or empty text does nothing at all. The bubble covers no other control: it goes above the
// control, else below, left or right, else beside the pointer, and goes when the control moves.
// `keepClear` names an item the bubble must not cover either (the header of what the control
// picks, say): the bubble keeps off both. `preferredSide` sends it below the control first.
HoverHandler {
    id: help

    property var text
    property Item keepClear: null
    // TooltipController.Below for a control whose neighbours above are pressed next.
    property alias preferredSide: tooltipController.preferredSide
    property bool reduceMotion: MotionPreference.reduceMotion
    readonly property bool shown: controller.shown

    function showNow() {
        controller.showNow();
    }

    enabled: controller.active
    onHoveredChanged: controller.setHovered(hovered)

    readonly property TooltipController controller: TooltipController {
        id: tooltipController
        target: help.parent
        keepClear: help.keepClear
        // Qt 6.4's qmllint does not know the point's type (a gap of the linter, not of the runtime).
        // qmllint disable
        pointer: help.point.position
        // qmllint enable
        text: help.text
        reduceMotion: help.reduceMotion
        bubble: Component {
            StudioTooltipBubble { }
        }
    }

    // Qt 6.4's qmllint does not resolve Binding (a gap of the linter, not of the runtime).
    // qmllint disable
    readonly property Binding hint: Binding {
        when: help.controller.active
        target: help.parent
        property: "Accessible.description"
        value: help.controller.displayText
    }
    // qmllint enable
}
