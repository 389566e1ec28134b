import QtQuick
import Zividadaz.Design

// The application's mark at any height of at least 48 points; its shadows reach outside it.
Item {
    id: mark
    property real size: 48

    implicitWidth: canvas.markWidth
    implicitHeight: canvas.markHeight
    Accessible.ignored: true

    BrandMarkCanvas {
        id: canvas
        objectName: "canvas"
        x: (mark.width - canvas.markWidth) / 2 - canvas.margin
        y: (mark.height - canvas.markHeight) / 2 - canvas.margin
        width: canvas.markWidth + 2 * canvas.margin
        height: canvas.markHeight + 2 * canvas.margin
        size: mark.size
    }
}
