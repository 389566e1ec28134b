import QtQuick
import Zividadaz.Design

// Text that a caller hands in: always plain, so markup shows exactly as typed; in the interface
// font at a point size (1 point = 1 pixel, fractions allowed).
Text {
    property real size: 11
    property int weight: Font.Normal
    property real tracking: 0
    property bool monospaced: false

    textFormat: Text.PlainText
    font: monospaced ? Typography.monospacedFont(size, weight) : Typography.font(size, weight, tracking)
}
