import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: mainWindow
    objectName: "main-window"
    title: "Zividadaz"
    width: 1080
    height: 720
    visible: true
    color: "#0f172a"

    Label {
        anchors.centerIn: parent
        text: "Zividadaz"
        color: "#e2e8f0"
        font.pixelSize: 32
    }
}
