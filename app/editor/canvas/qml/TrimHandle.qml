import QtQuick
import Zividadaz.Design

// One end of the trim bar: a tinted grip centred on (centreX, centreY) that reports the pointer's
// x in `space`'s coordinates on every change of its drag. A Tab stop; the bar handles its keys.
Rectangle {
    id: handle

    required property Item space
    required property real centreX
    required property real centreY
    property string label: ""

    signal dragStarted()
    signal pointerMoved(real x)
    signal dragEnded()

    x: centreX - width / 2
    y: centreY - height / 2
    height: 18
    radius: Math.min(8, width / 2)
    border.width: 1
    border.color: Qt.rgba(0, 0, 0, 0.18)
    Accessible.ignored: true
    activeFocusOnTab: true

    Column {
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: 2
            Rectangle {
                width: 4
                height: 2
                radius: 1
                color: Qt.rgba(0, 0, 0, 0.22)
            }
        }
    }

    PointerDragArea {
        anchors.fill: parent
        space: handle.space
        onDragStarted: handle.dragStarted()
        onDragChanged: (x) => handle.pointerMoved(x)
        onDragEnded: handle.dragEnded()
    }

    StudioHelp {
        text: handle.label
    }
}
