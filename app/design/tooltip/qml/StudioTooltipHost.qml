import QtQuick
import Zividadaz.Design

// Wraps a window's content: the tooltip bubbles of every control inside are placed within this
// area, on a layer above the content that lets every click and hover through.
TooltipHost {
    id: host
    default property alias content: contentLayer.data

    bubbleLayer: bubbles

    Item {
        id: contentLayer
        anchors.fill: parent
    }
    Item {
        id: bubbles
        objectName: "tooltipLayer"
        anchors.fill: parent
        z: 1
    }
}
