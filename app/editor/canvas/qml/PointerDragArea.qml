import QtQuick

// A drag that starts at distance 0: the press already reports a change, with a zero translation.
// Positions are in `space`'s coordinates, so an area that moves with what it drags still reports
// steady values; the translation (dx, dy) is the total since the press.
MouseArea {
    id: area

    required property Item space
    property real pressX: 0
    property real pressY: 0

    signal dragStarted()
    signal dragChanged(real x, real y, real dx, real dy)
    signal dragEnded()

    preventStealing: true

    function report(mouse: MouseEvent) {
        const position = area.mapToItem(area.space, mouse.x, mouse.y);
        area.dragChanged(position.x, position.y, position.x - area.pressX, position.y - area.pressY);
    }

    onPressed: (mouse) => {
        const position = area.mapToItem(area.space, mouse.x, mouse.y);
        area.pressX = position.x;
        area.pressY = position.y;
        area.dragStarted();
        area.report(mouse);
    }
    onPositionChanged: (mouse) => area.report(mouse)
    onReleased: area.dragEnded()
    onCanceled: area.dragEnded()
}
