import QtQuick
import Zividadaz.Design

// The trim editor under the preview: the trim bar with a handle width of 10 and its hover help.
// Times are passed on as they come; the owner clamps them.
TrimSelectionTimeline {
    id: editor

    handleWidth: 10

    // On an item of its own over the whole bar: the help's accessibility hint must not replace the
    // bar's reading of the range.
    Item {
        anchors.fill: parent
        Accessible.ignored: true
        StudioHelp {
            text: "Trim the beginning and end of the recording directly below the preview."
        }
    }
}
