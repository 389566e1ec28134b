import QtQuick
import Zividadaz.Design

// The chip of the choice, look, frame and preset grids: an InspectorCompactChip with a title,
// optionally a symbol before it and, when it shows its selection, a check mark while selected, but
// no subtitle or badge. It draws, sizes and speaks as that chip does, in two items and a handler
// instead of a dozen (one item more for a symbol or the check, made by the shape): the grids build
// chips by the dozen on every module switch. Filling (the default), it takes the width it is given
// and may cut its title; hugging (`fillsWidth: false`), it is as wide as its content and is given
// no width. The caller owns the selection: a click (or the accessible press) emits `activated()`
// and calls `action` when one is given; `isSelected` is passed back. A grid's chips take
// `onActivated`: a handler costs less to build than a function value per chip.
InspectorCompactTitleChipShape {
    id: chip

    // A function or null; called through `call`, as Qt 6.4's qmllint will not see a `var` called
    // directly.
    property var action: null

    signal activated()

    function activate() {
        if (action)
            action.call(null);
        activated();
    }

    // The colours, paddings, spoken texts, the chip's size and the title's place are the shape's
    // (C++).
    titleItem: titleText

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.description: accessibleDescription
    Accessible.selected: isSelected
    Accessible.onPressAction: chip.activate()

    activeFocusOnTab: true
    Keys.onSpacePressed: chip.activate()
    Keys.onReturnPressed: chip.activate()
    Keys.onEnterPressed: chip.activate()

    ControlTapHandler {
        onTapped: chip.activate()
    }

    StudioText {
        id: titleText
        objectName: "title"
        text: chip.title
        size: 10.5
        weight: Font.DemiBold
        color: chip.foreground
        maximumLineCount: 1
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
