import QtQuick
import Zividadaz.Design

// A titled group of specimens on a page; the specimens flow into rows.
Column {
    id: showcase

    property string title: ""
    property string note: ""
    default property alias items: flow.data

    width: parent ? parent.width : 0
    spacing: 10

    StudioText {
        text: showcase.title
        size: 13
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
    }
    StudioText {
        visible: showcase.note !== ""
        width: showcase.width
        text: showcase.note
        size: 11
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.Wrap
    }
    Flow {
        id: flow
        width: showcase.width
        spacing: 18
    }
}
