import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// Sets the timeline's crop directly on the recorded picture: drag inside the frame to move it, drag
// a corner to resize it. Every change of a drag is written to the project at once; a whole drag is
// one undo step. 220 points high, as wide as offered.
Item {
    id: canvas

    required property EditorWorkspaceModel workspace

    implicitWidth: 600
    implicitHeight: 220
    height: 220

    CropEditorGestures {
        id: gestures
        workspace: canvas.workspace
        canvasWidth: canvas.width
        canvasHeight: canvas.height
    }

    ChromeShape {
        objectName: "background"
        anchors.fill: parent
        radius: 16
        fillFirst: RivudadiRudozi.panelElevated
        fillSecond: RivudadiRudozi.panelBackground
        borderColor: RivudadiRudozi.panelBorder
        borderWidth: 1
        shadowColor: Qt.rgba(0, 0, 0, 0.18)
        shadowRadius: 10
        shadowOffsetY: 6
    }

    Item {
        anchors.fill: parent
        clip: true

        Item {
            objectName: "picture"
            visible: gestures.hasPicture
            x: gestures.pictureX
            y: gestures.pictureY
            width: gestures.pictureWidth
            height: gestures.pictureHeight
            clip: true

            // The recording's own picture at the playhead, before any effect, as the preview
            // renderer decoded it; black until its first frame, as a player's picture is.
            Rectangle {
                anchors.fill: parent
                visible: gestures.hasPreviewPlayer
                color: "black"

                PreviewFrameItem {
                    objectName: "sourceFrame"
                    anchors.fill: parent
                    feed: gestures.hasPreviewPlayer ? canvas.workspace.previewSourceFeed : null
                }
            }

            Rectangle {
                objectName: "placeholder"
                anchors.fill: parent
                visible: !gestures.hasPreviewPlayer
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.35)

                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 6
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "crop"
                        size: 18
                        color: RivudadiRudozi.secondaryText
                    }
                    StudioText {
                        width: parent.width
                        leftPadding: 20
                        rightPadding: 20
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Open a previewable recording to drag the crop frame."
                        size: 11
                        weight: Font.Medium
                        color: RivudadiRudozi.secondaryText
                    }
                }
            }
        }

        CropMaskOverlay {
            objectName: "mask"
            anchors.fill: parent
            visible: gestures.hasPicture
            layout: gestures
        }

        // The note lies under the frame and its handles (a tall frame reaches the canvas's top) but
        // over the dimmed picture.
        Rectangle {
            objectName: "statusCard"
            x: 12
            y: 12
            width: status.implicitWidth + 20
            height: status.implicitHeight + 20
            radius: 12
            color: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.84)
            border.width: 1
            border.color: RivudadiRudozi.insetBorder

            Column {
                id: status
                x: 10
                y: 10
                spacing: 4
                StudioText {
                    text: "Crop Editor"
                    size: 10.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                StudioText {
                    text: "Drag the frame to move it. Drag a corner to resize it."
                    size: 10
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                }
                StudioText {
                    objectName: "statusLine"
                    text: gestures.statusLine
                    size: 9.5
                    weight: Font.Medium
                    monospaced: true
                    color: RivudadiRudozi.tertiaryText
                }
            }
        }

        Item {
            objectName: "selectionGroup"
            anchors.fill: parent
            visible: gestures.hasPicture

            Rectangle {
                objectName: "selectionOutline"
                x: gestures.selectionX
                y: gestures.selectionY
                width: gestures.selectionWidth
                height: gestures.selectionHeight
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: RivudadiRudozi.withOpacity(RivudadiRudozi.accent, 0.95)
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: 4
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.18)
            }

            PointerDragArea {
                objectName: "moveArea"
                space: canvas
                x: gestures.selectionX
                y: gestures.selectionY
                width: gestures.selectionWidth
                height: gestures.selectionHeight
                onDragChanged: (x, y, dx, dy) => gestures.changeMove(dx, dy)
                onDragEnded: gestures.endMove()
            }

            CropCornerHandle { objectName: "cropHandle0"; gestures: gestures; space: canvas; corner: 0 }
            CropCornerHandle { objectName: "cropHandle1"; gestures: gestures; space: canvas; corner: 1 }
            CropCornerHandle { objectName: "cropHandle2"; gestures: gestures; space: canvas; corner: 2 }
            CropCornerHandle { objectName: "cropHandle3"; gestures: gestures; space: canvas; corner: 3 }
        }
    }
}
