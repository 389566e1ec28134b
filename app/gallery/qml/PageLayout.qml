import QtQuick
import Zividadaz.Design

// One gallery page: a title and its showcases on the opaque window background.
Rectangle {
    id: page

    property string title: ""
    default property alias content: column.data

    implicitWidth: 980
    implicitHeight: column.implicitHeight + 56
    color: RivudadiRudozi.background

    Column {
        id: column
        x: 28
        y: 28
        width: page.width - 56
        spacing: 30

        StudioText {
            text: page.title
            size: 20
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
        }
    }
}
