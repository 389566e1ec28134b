import QtQuick
import QtQuick.Controls.Basic
import Zividadaz.Design
import Zividadaz.Recorder

// The overlay of one display while an area is dragged out: the display as it was, dimmed, the
// selection with its size, and the instruction card. A drag may start anywhere, also on the card
// outside its button.
Window {
    id: overlay

    required property AreaCaptureSelectionModel selection

    // The linter of Qt 6.4 knows neither window flags nor image properties (a gap of the linter).
    // qmllint disable
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // qmllint enable
    color: "black"
    title: "Select an area"

    // Escape and closing the window both cancel; the controller then takes the window away, so a
    // close never counts as the application's last window closing.
    // qmllint disable
    onClosing: (close) => {
        close.accepted = false
        overlay.selection.cancel()
    }
    // qmllint enable

    Item {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: overlay.selection.cancel()

        // The display as it was, already dimmed (the controller's grab): one opaque picture, no
        // layer over it.
        ScreenGrabItem {
            objectName: "backdrop"
            anchors.fill: parent
            // qmllint disable
            image: overlay.selection.backdrop
            // qmllint enable
        }

        MouseArea {
            id: dragArea
            objectName: "dragArea"
            anchors.fill: parent
            property real startX: 0
            property real startY: 0
            onPressed: (mouse) => {
                dragArea.startX = mouse.x
                dragArea.startY = mouse.y
                overlay.selection.dragChanged(Qt.point(mouse.x, mouse.y), Qt.point(mouse.x, mouse.y))
            }
            onPositionChanged: (mouse) => overlay.selection.dragChanged(Qt.point(dragArea.startX, dragArea.startY),
                                                                        Qt.point(mouse.x, mouse.y))
            onReleased: overlay.selection.dragEnded()
            onCanceled: overlay.selection.dragEnded()
        }

        Rectangle {
            objectName: "selection"
            visible: overlay.selection.hasSelection
            x: overlay.selection.selectionX
            y: overlay.selection.selectionY
            width: overlay.selection.selectionWidth
            height: overlay.selection.selectionHeight
            color: Qt.rgba(1, 1, 1, 0.12)
            border.color: "white"
            border.width: 2

            Rectangle {
                objectName: "sizeLabel"
                x: 10
                y: 10
                width: sizeText.implicitWidth + 20
                height: sizeText.implicitHeight + 12
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.7)

                StudioText {
                    id: sizeText
                    anchors.centerIn: parent
                    text: overlay.selection.sizeLabel
                    size: 12
                    weight: Font.DemiBold
                    monospaced: true
                    color: "white"
                }
            }
        }

        Column {
            objectName: "instructionCard"
            x: 20
            y: 20
            spacing: 8

            StudioText {
                text: "Drag To Select An Area"
                size: 18
                weight: Font.Bold
                color: "white"
            }
            StudioText {
                text: "Release to arm the crop. Use Cancel to keep your current setup."
                size: 12
                weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.85)
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: overlay.selection.cancel()
                contentItem: StudioText {
                    text: cancelButton.text
                    size: 13
                    weight: Font.DemiBold
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    implicitWidth: 72
                    implicitHeight: 28
                    radius: 6
                    color: Qt.rgba(0, 0, 0, cancelButton.down ? 0.85 : 0.7)
                    border.color: Qt.rgba(1, 1, 1, 0.35)
                }
            }
        }
    }
}
