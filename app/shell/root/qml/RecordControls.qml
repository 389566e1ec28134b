import QtQuick
import QtQuick.Layouts
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shell

// The record controls: the hero button (Start, Cancel Countdown or Stop) beside the secondary
// area when both fit with the hero at least 240 wide, else stacked. The secondary area offers
// Quick Capture while idle and, while recording, the clock, a detail line and Mark.
Item {
    id: controls

    required property RecorderRootViewModel root
    // False hides the clock but keeps its place (while another tab fades in or out over this one).
    property bool showsClock: true
    readonly property real wideIdealWidth: Math.max(240, hero.implicitWidth) + 10 + secondary.implicitWidth
    readonly property bool isSideBySide: fit.chosenIndex === 0

    // The stacked width, which does not depend on the width given.
    implicitWidth: Math.max(hero.implicitWidth, secondary.implicitWidth)
    implicitHeight: grid.implicitHeight

    FirstThatFits {
        id: fit
        idealWidths: [controls.wideIdealWidth, 0]
        availableWidth: controls.width
    }

    GridLayout {
        id: grid
        objectName: controls.isSideBySide ? "controlsSideBySide" : "controlsStacked"
        width: controls.width
        columns: controls.isSideBySide ? 2 : 1
        columnSpacing: 10
        rowSpacing: 10

        HeroRecordButton {
            id: hero
            objectName: "heroRecordButton"
            Layout.fillWidth: true
            Layout.minimumWidth: controls.isSideBySide ? 240 : 0
            title: controls.root.primaryTitle
            subtitle: controls.root.primarySubtitle
            tone: controls.root.primaryTone
            isRecording: controls.root.primaryIsRecording
            enabled: controls.root.isPrimaryEnabled
            onClicked: controls.root.triggerPrimaryControl()
        }

        Item {
            id: secondary
            objectName: "secondaryActions"
            Layout.fillWidth: controls.root.showsRecordingActions
            implicitWidth: controls.root.showsRecordingActions ? recordingActions.implicitWidth
                                                              : quickCapture.implicitWidth
            implicitHeight: controls.root.showsRecordingActions ? recordingActions.implicitHeight
                                                               : quickCapture.implicitHeight

            ShellActionButton {
                id: quickCapture
                objectName: "quickCaptureButton"
                visible: !controls.root.showsRecordingActions
                title: "Quick Capture"
                iconName: "bolt.fill"
                tone: StudioButtonTone.Primary
                enabled: controls.root.isQuickCaptureEnabled
                onClicked: controls.root.quickCapture()
            }

            RowLayout {
                id: recordingActions
                objectName: "recordingActions"
                visible: controls.root.showsRecordingActions
                width: secondary.width
                spacing: 10

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3

                    StudioText {
                        objectName: "recordingClock"
                        opacity: controls.showsClock ? 1 : 0
                        text: controls.root.masterClock
                        size: 12
                        weight: Font.DemiBold
                        monospaced: true
                        color: controls.root.masterClockColour
                    }
                    StudioText {
                        objectName: "recordingDetail"
                        Layout.fillWidth: true
                        text: controls.root.recordingDetail
                        size: 10.5
                        weight: Font.Medium
                        color: controls.root.recordingDetailColour
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                ShellActionButton {
                    objectName: "markButton"
                    title: "Mark"
                    iconName: "bookmark.fill"
                    tone: StudioButtonTone.Secondary
                    enabled: controls.root.isMarkEnabled
                    onClicked: controls.root.markRecordingMoment()
                }
            }
        }
    }
}
