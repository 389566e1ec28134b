import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The live preview of the open project. The picture, with every effect and overlay, is the
// export's own frame, drawn by the compositor and shown as it comes from `feed`; this view adds
// only the chrome around it: the rounded canvas with its gradient, border and shadow, the bezel
// with its tick marks around the picture's content, and the "Preview offline" badge while the
// project has no screen movie. It handles no input.
Item {
    id: canvas

    required property EditorWorkspaceModel workspace
    // Where the frames come from; without one the canvas shows its chrome only.
    property PreviewFrameFeed feed: workspace ? workspace.previewFrameFeed : null

    // The frame's area in device pixels: what the compositor draws at. Every canvas of a workspace
    // shows the same frames, drawn once for the largest visible one; a hidden canvas withdraws.
    readonly property int framePixelWidth: visible ? Math.round(layout.frameWidth * Screen.devicePixelRatio) : 0
    readonly property int framePixelHeight: visible ? Math.round(layout.frameHeight * Screen.devicePixelRatio) : 0
    // True while a live resize runs (the inspector handle dragged, the stage easing to a new
    // height): the compositor keeps drawing at the size last told and the frame item scales that
    // picture, since a redraw per step costs far more than a frame. The size in hand is told once
    // the hold ends. A canvas that has told no size yet, or is hidden, tells at once.
    property bool holdsFrameSize: false
    // The workspace last told, so a canvas moved to another workspace withdraws from the former.
    property EditorWorkspaceModel toldWorkspace: null
    property bool hasToldSize: false

    function tellFrameSize() {
        if (toldWorkspace && toldWorkspace !== workspace) {
            toldWorkspace.setPreviewCanvasSize(canvas, 0, 0)
            hasToldSize = false
        }
        toldWorkspace = workspace
        if (!workspace)
            return
        const showing = framePixelWidth > 0 && framePixelHeight > 0
        if (holdsFrameSize && hasToldSize && showing)
            return
        workspace.setPreviewCanvasSize(canvas, framePixelWidth, framePixelHeight)
        hasToldSize = showing
    }
    onFramePixelWidthChanged: tellFrameSize()
    onFramePixelHeightChanged: tellFrameSize()
    onWorkspaceChanged: tellFrameSize()
    onHoldsFrameSizeChanged: if (!holdsFrameSize) tellFrameSize()
    Component.onCompleted: tellFrameSize()

    implicitWidth: 640
    implicitHeight: 360

    PreviewScopeLayout {
        id: layout
        workspace: canvas.workspace
        canvasWidth: canvas.width
        canvasHeight: canvas.height
    }

    ChromeShape {
        objectName: "background"
        anchors.fill: parent
        radius: 18
        fillFirst: RivudadiRudozi.panelElevated
        fillSecond: RivudadiRudozi.panelBackground
        shadowColor: Qt.rgba(0, 0, 0, 0.2)
        shadowRadius: 12
        shadowOffsetY: 8
    }

    Item {
        objectName: "contents"
        anchors.fill: parent
        clip: true

        PreviewFrameItem {
            objectName: "frame"
            x: layout.frameX
            y: layout.frameY
            width: layout.frameWidth
            height: layout.frameHeight
            feed: canvas.feed
        }

        Item {
            objectName: "bezel"
            anchors.fill: parent
            visible: layout.hasContent

            // A 1-point line centred on the outline 6 points outside the content.
            Rectangle {
                objectName: "bezelOutline"
                x: layout.contentX - 6.5
                y: layout.contentY - 6.5
                width: layout.contentWidth + 13
                height: layout.contentHeight + 13
                radius: layout.contentRadius + 6.5
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
            }

            Repeater {
                model: layout.tickRects
                Rectangle {
                    // A rect; typed as var because Qt 6.4's linter does not know the rect type.
                    required property var modelData
                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    color: RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.2)
                }
            }
        }

        // The compositor leaves a picture annotation whose file cannot be read as an empty panel;
        // this says what belongs there.
        Repeater {
            model: layout.missingImageRects
            Item {
                objectName: "missingImageHint"
                // A rect; typed as var because Qt 6.4's linter does not know the rect type.
                required property var modelData
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                clip: true

                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "photo"
                        size: 18
                        color: RivudadiRudozi.secondaryText
                    }
                    StudioText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Image"
                        size: 11
                        weight: Font.DemiBold
                        color: RivudadiRudozi.secondaryText
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "border"
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: RivudadiRudozi.panelBorder
    }

    StudioBadge {
        objectName: "offlineBadge"
        x: 12
        y: 12
        visible: !layout.hasMovie
        title: "Preview offline"
        tone: StudioBadgeTone.Warning
    }
}
