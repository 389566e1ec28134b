import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// One corner handle of the crop editor, centred on its corner of the selection; dragging it
// resizes the crop from that corner.
Rectangle {
    id: handle

    required property CropEditorGestures gestures
    required property Item space
    // A CropEditorHandle index: topLeft, topRight, bottomLeft, bottomRight.
    required property int corner
    readonly property bool onLeft: corner === 0 || corner === 2
    readonly property bool onTop: corner === 0 || corner === 1

    x: gestures.selectionX + (onLeft ? 0 : gestures.selectionWidth) - width / 2
    y: gestures.selectionY + (onTop ? 0 : gestures.selectionHeight) - height / 2
    width: 14
    height: 14
    radius: 7
    color: RivudadiRudozi.withOpacity(RivudadiRudozi.accent, 0.96)
    border.width: 1.5
    border.color: Qt.rgba(1, 1, 1, 0.7)

    PointerDragArea {
        anchors.fill: parent
        space: handle.space
        onDragChanged: (x, y, dx, dy) => handle.gestures.changeResize(handle.corner, dx, dy)
        onDragEnded: handle.gestures.endResize()
    }
}
