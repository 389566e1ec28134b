import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The preview column: the stage card (the live preview with its expand and undock buttons, or,
// while the preview has its own window, a notice that brings that window forward) above the
// timeline card (transport and trim). The canvas is 336 points high unless maximised; a change
// of the maximised or undocked flag eases over 0.2 s unless motion is reduced.
Column {
    id: section

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState

    signal togglePreviewUndockedRequested()
    signal focusUndockedPreviewRequested()

    readonly property bool undocked: viewState.isPreviewUndocked
    readonly property bool maximized: viewState.isPreviewMaximized
    // The section's height less the canvas: the stage card's padding and header and the timeline
    // card below. Read from those parts, not from the section, whose height follows the canvas.
    readonly property real heightAroundCanvas: stage.topPadding + header.height + stageColumn.spacing
                                               + stage.bottomPadding + section.spacing + workbench.height

    spacing: 10

    StudioInset {
        id: stage
        objectName: "previewStageCard"
        width: section.width
        cornerRadius: 16
        leftPadding: 10
        rightPadding: 10
        topPadding: 10
        bottomPadding: 10

        Column {
            id: stageColumn
            width: stage.availableWidth
            spacing: 10

            Item {
                id: header
                width: parent.width
                implicitHeight: Math.max(undockedLabel.implicitHeight, cluster.implicitHeight,
                                         previewNoticeLabel.visible ? previewNoticeLabel.implicitHeight : 0)

                StudioText {
                    id: undockedLabel
                    objectName: "undockedLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: section.undocked
                    text: "Preview undocked"
                    size: 11
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                }
                // The recorded files the preview plays without, because they could not be read.
                StudioText {
                    id: previewNoticeLabel
                    objectName: "previewNoticeLabel"
                    anchors.left: parent.left
                    anchors.right: cluster.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !section.undocked && section.workspace.previewNotice !== ""
                    text: section.workspace.previewNotice
                    size: 11
                    weight: Font.Medium
                    color: RivudadiRudozi.warning
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Row {
                    id: cluster
                    objectName: "previewActionCluster"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    EditorIconButton {
                        objectName: "stageFirstButton"
                        symbol: section.undocked ? "scope"
                                               : section.maximized ? "arrow.down.right.and.arrow.up.left"
                                                                   : "arrow.up.left.and.arrow.down.right"
                        tooltip: section.undocked ? "Bring the undocked preview window to the front."
                                                  : section.maximized ? "Return to the standard preview and inspector balance."
                                                                      : "Expand the preview stage and give the canvas more emphasis."
                        onClicked: section.undocked ? section.focusUndockedPreviewRequested()
                                                    : section.viewState.togglePreviewMaximized()
                    }
                    EditorIconButton {
                        objectName: "stageSecondButton"
                        symbol: section.undocked ? "arrow.down.right.and.arrow.up.left" : "rectangle.on.rectangle"
                        tooltip: section.undocked ? "Close the separate preview window and return the scope to the editor."
                                                  : "Open the preview scope in a separate window so the editor can stay visible."
                        onClicked: section.togglePreviewUndockedRequested()
                    }
                }
            }

            Item {
                id: body
                objectName: "stageBody"
                width: parent.width
                height: section.undocked ? detached.height : section.viewState.previewCanvasHeight
                clip: true

                // Qt 6.4's qmllint does not know the easing curve type (a gap of the linter, not of
                // the runtime), so the animation is not linted.
                // qmllint disable
                Behavior on height {
                    enabled: section.viewState.isLayoutAnimating
                    NumberAnimation {
                        duration: section.viewState.layoutAnimationDuration
                        easing.type: Easing.InOutQuad
                    }
                }
                // qmllint enable

                PreviewScopeCanvas {
                    objectName: "previewCanvas"
                    visible: !section.undocked
                    width: parent.width
                    height: parent.height
                    workspace: section.workspace
                    holdsFrameSize: section.viewState.isInspectorResizing || section.viewState.isLayoutAnimating
                }

                StudioInset {
                    id: detached
                    objectName: "detachedPreviewStatusCard"
                    visible: section.undocked
                    width: parent.width
                    height: Math.max(220, implicitHeight)
                    cornerRadius: 14
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 10
                    bottomPadding: 10

                    Item {
                        width: detached.availableWidth
                        implicitHeight: Math.max(notice.implicitHeight, focusButton.implicitHeight)

                        StudioText {
                            id: notice
                            anchors.left: parent.left
                            anchors.right: focusButton.left
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Preview is in a separate window. Use Focus to bring it forward."
                            size: 11
                            weight: Font.Medium
                            color: RivudadiRudozi.secondaryText
                            wrapMode: Text.WordWrap
                        }
                        StudioButton {
                            id: focusButton
                            objectName: "focusButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Focus"
                            tone: StudioButtonTone.Ghost
                            onClicked: section.focusUndockedPreviewRequested()
                        }
                    }
                }
            }
        }
    }

    CompactTimelineWorkbench {
        id: workbench
        objectName: "timelineWorkbenchCard"
        width: section.width
        workspace: section.workspace
        hasResetTrimRange: section.workspace.isTrimActive
        onJumpToStart: section.viewState.jumpPreviewToStart()
        onJumpToEnd: section.viewState.jumpPreviewToEnd()
        onResetTrimRange: section.viewState.resetTrimRange()
    }
}
