import QtQuick
import Zividadaz.Design

// A hairline between settings rows: 1 high with 1 of room above and below.
Item {
    width: parent ? parent.width : implicitWidth
    implicitHeight: 3

    Rectangle {
        objectName: "line"
        y: 1
        width: parent.width
        height: 1
        color: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.28)
    }
}
