import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Editor

// The transport bar under the preview: play or pause, jump to either end of the trim, clear the
// trim (only where the host offers it), the timecode readout and the trim editor. Every drag
// change reaches the workspace at once; a whole drag is one undo step.
StudioInset {
    id: workbench

    required property EditorWorkspaceModel workspace
    // Whether the host handles `resetTrimRange`; without it there is no clear-trim button.
    property bool hasResetTrimRange: false

    signal jumpToStart()
    signal jumpToEnd()
    signal resetTrimRange()

    cornerRadius: 12
    leftPadding: 7
    rightPadding: 7
    topPadding: 6
    bottomPadding: 6

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            PreviewTransportButton {
                objectName: "playPauseButton"
                symbol: workbench.workspace.isPreviewPlaying ? "pause.fill" : "play.fill"
                accessibilityLabel: workbench.workspace.isPreviewPlaying ? "Pause preview" : "Play preview"
                tooltip: workbench.workspace.isPreviewPlaying ? "Pause preview playback."
                                                              : "Play the preview from the current playhead."
                isProminent: true
                onClicked: workbench.workspace.togglePreviewPlayback()
            }
            PreviewTransportButton {
                objectName: "jumpToStartButton"
                symbol: "backward.end.fill"
                accessibilityLabel: "Jump to trim start"
                tooltip: "Move the playhead to the start of the active trim range."
                onClicked: workbench.jumpToStart()
            }
            PreviewTransportButton {
                objectName: "jumpToEndButton"
                symbol: "forward.end.fill"
                accessibilityLabel: "Jump to trim end"
                tooltip: "Move the playhead to the end of the active trim range."
                onClicked: workbench.jumpToEnd()
            }
            PreviewTransportButton {
                objectName: "clearTrimButton"
                visible: workbench.hasResetTrimRange
                symbol: "arrow.counterclockwise"
                accessibilityLabel: "Clear trim"
                tooltip: "Reset the trim range to the full take."
                onClicked: workbench.resetTrimRange()
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            StudioText {
                objectName: "readout"
                text: PreviewScopeFormatting.readout(workbench.workspace.previewPlayhead,
                                                     workbench.workspace.trimmedDuration,
                                                     workbench.workspace.previewDuration,
                                                     workbench.workspace.isTrimActive)
                size: 10.5
                weight: Font.Medium
                monospaced: true
                color: RivudadiRudozi.secondaryText
            }
        }

        TrimRangeEditor {
            objectName: "trimEditor"
            Layout.fillWidth: true
            duration: workbench.workspace.previewDuration
            playhead: workbench.workspace.previewPlayhead
            frameInterval: workbench.workspace.previewFrameInterval
            trimStart: workbench.workspace.trimStartTime
            trimEnd: workbench.workspace.trimEndTime
            onPlayheadChange: (seconds) => workbench.workspace.setPreviewPlayhead(seconds)
            onTrimStartChange: (seconds) => workbench.workspace.setTrimStart(seconds)
            onTrimEndChange: (seconds) => workbench.workspace.setTrimEnd(seconds)
            onDragStarted: workbench.workspace.beginEditGesture()
            onDragEnded: workbench.workspace.endEditGesture()
        }
    }
}
