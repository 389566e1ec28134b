import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Editor

// The detached preview window's content: a header with the project's name and the way back to the
// editor, the preview canvas taking all the room left, and the transport bar.
Item {
    id: view

    required property EditorWorkspaceModel workspace

    signal showEditor()
    signal dockToEditor()

    implicitWidth: 900
    implicitHeight: 620

    StudioBackground {
        anchors.fill: parent
        enabled: false
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            ColumnLayout {
                spacing: 4

                StudioText {
                    objectName: "title"
                    text: "Detached Preview"
                    size: 16
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                StudioText {
                    objectName: "projectName"
                    text: PreviewScopeFormatting.projectName(view.workspace.packagePath)
                    textFormat: Text.PlainText
                    size: 11.5
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            RowLayout {
                spacing: 8

                StudioButton {
                    objectName: "showEditorButton"
                    tone: StudioButtonTone.Ghost
                    text: "Show Editor"
                    symbol: "slider.horizontal.3"
                    onClicked: view.showEditor()

                    StudioHelp {
                        text: "Bring the main editor workspace to the front."
                    }
                }
                StudioButton {
                    objectName: "dockButton"
                    tone: StudioButtonTone.Ghost
                    text: "Dock"
                    symbol: "arrow.down.right.and.arrow.up.left"
                    onClicked: view.dockToEditor()

                    StudioHelp {
                        text: "Close this window and return the preview to the main editor."
                    }
                }
            }
        }

        PreviewScopeCanvas {
            objectName: "previewCanvas"
            Layout.fillWidth: true
            Layout.fillHeight: true
            workspace: view.workspace
        }

        CompactTimelineWorkbench {
            objectName: "workbench"
            Layout.fillWidth: true
            workspace: view.workspace
            hasResetTrimRange: view.workspace.isTrimActive
            onJumpToStart: view.workspace.setPreviewPlayhead(view.workspace.isTrimActive ? view.workspace.trimStartTime : 0)
            onJumpToEnd: view.workspace.setPreviewPlayhead(view.workspace.isTrimActive ? view.workspace.trimEndTime
                                                                                       : view.workspace.previewDuration)
            onResetTrimRange: {
                view.workspace.setTrimStart(0);
                view.workspace.setTrimEnd(view.workspace.previewDuration);
            }
        }
    }
}
