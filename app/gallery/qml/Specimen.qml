import QtQuick
import Zividadaz.Design

// One sample with a caption under it; room is left for shadows.
Column {
    id: specimen

    property string caption: ""
    default property alias sample: holder.data

    spacing: 10

    Column {
        id: holder
    }
    StudioText {
        text: specimen.caption
        size: 10
        color: RivudadiRudozi.tertiaryText
    }
}
