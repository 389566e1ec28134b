import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shell

// The Record tab: the feedback card, the record deck (header with the live clock and the status
// badge, the guidance line, the launcher and the record controls) and, while a setup step is
// pending and nothing records, the collapsible setup rail.
ColumnLayout {
    id: tab

    required property RecorderRootViewModel root
    // The lowest point of the tab its scroll view shows, in the tab's coordinates.
    property real visibleBottom: Infinity
    // False while another tab shows as well (the cross-fade between tabs): the clocks, which change
    // every second, would show through that tab's heading. They keep their place meanwhile.
    property bool showsClocks: true
    // While the deck runs on below what shows, its record controls stay in sight at the bottom,
    // over the launcher's last rows: moved up by this much (0 or less). Never higher than the
    // launcher's top: the deck's title, the clock and the guidance above it stay readable, even
    // while the view is briefly shorter than the controls (a window coming back from a take).
    readonly property real controlsLift: Math.max(launcherSlot.y - dock.y,
                                                  Math.min(0, visibleBottom - 12 - (deck.y + deck.height - 12)))
    readonly property Item controlsDock: dock

    spacing: 10

    // The card chooses its arrangement by its width: it gets a plain width, not one from the
    // column, which would ask the card for its width first. Built only while there is a card.
    Loader {
        Layout.fillWidth: true
        active: tab.root.hasFeedbackInsight
        visible: active

        // Qt 6.4's qmllint does not see the document's ids from inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: WorkflowFeedbackPanel {
            objectName: "recordFeedback"
            width: parent.width
            insight: tab.root.feedbackInsight
            onActionHandler: action => tab.root.handleWorkflowAction(action)
        }
        // qmllint enable unqualified
    }

    StudioPanel {
        id: deck
        objectName: "recordDeck"
        Layout.fillWidth: true
        cornerRadius: 16

        Item {
            implicitWidth: deckColumn.implicitWidth + 24
            implicitHeight: deckColumn.implicitHeight + 24

            ColumnLayout {
                id: deckColumn
                x: 12
                y: 12
                width: deck.availableWidth - 24
                spacing: 10

                RowLayout {
                    objectName: "deckHeader"
                    Layout.fillWidth: true
                    spacing: 10

                    StudioText {
                        text: "Record"
                        size: 15.5
                        weight: Font.DemiBold
                        color: RivudadiRudozi.primaryText
                    }
                    StudioText {
                        objectName: "masterClock"
                        visible: tab.root.showsMasterClock
                        opacity: tab.showsClocks ? 1 : 0
                        text: tab.root.masterClock
                        size: 11.5
                        weight: Font.DemiBold
                        monospaced: true
                        color: tab.root.masterClockColour
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 12
                    }
                    StudioBadge {
                        objectName: "deckBadge"
                        title: tab.root.masterStatusTitle
                        tone: tab.root.masterStatusTone
                    }
                }

                StudioText {
                    objectName: "guidance"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tab.root.guidance
                    size: 11
                    weight: Font.Medium
                    color: tab.root.guidanceColour
                    wrapMode: Text.Wrap
                }

                // The recording launcher: mode, source and area, presets, options, notes, recents.
                ColumnLayout {
                    id: launcherSlot
                    objectName: "launcherSlot"
                    Layout.fillWidth: true
                    visible: children.length > 0
                    spacing: 10

                    RecordingLauncherPanel {
                        objectName: "recordingLauncher"
                        Layout.fillWidth: true
                        root: tab.root
                    }
                }

                Item {
                    id: dock
                    objectName: "recordControlsDock"
                    Layout.fillWidth: true
                    implicitHeight: controls.implicitHeight
                    transform: Translate {
                        y: tab.controlsLift
                    }

                    // Lifted, the controls lie on an opaque strip of the deck's width.
                    Rectangle {
                        objectName: "recordControlsBackdrop"
                        visible: tab.controlsLift < 0
                        x: -12
                        y: -6
                        width: parent.width + 24
                        height: parent.height + 18
                        color: RivudadiRudozi.withAlpha(RivudadiRudozi.panelElevated, 1)
                        border.width: 1
                        border.color: RivudadiRudozi.panelBorder
                    }
                    RecordControls {
                        id: controls
                        objectName: "recordControls"
                        width: parent.width
                        root: tab.root
                        showsClock: tab.showsClocks
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "setupRail"
        Layout.fillWidth: true
        visible: tab.root.showsSetupRail
        spacing: 8

        StudioInset {
            id: railButton
            Layout.fillWidth: true
            cornerRadius: 14

            Item {
                implicitWidth: railRow.implicitWidth + 24
                implicitHeight: railRow.implicitHeight + 20

                RowLayout {
                    id: railRow
                    x: 12
                    y: 10
                    width: railButton.availableWidth - 24
                    spacing: 10

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        StudioText {
                            objectName: "setupSummaryTitle"
                            text: tab.root.setupSummaryTitle
                            size: 12.5
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                        StudioText {
                            objectName: "setupSummaryDetail"
                            Layout.fillWidth: true
                            text: tab.root.setupSummaryDetail
                            size: 10.5
                            weight: Font.Medium
                            color: RivudadiRudozi.secondaryText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                    SymbolIcon {
                        name: tab.root.isRecordSetupExpanded ? "chevron.up" : "chevron.down"
                        size: 10
                        color: RivudadiRudozi.tertiaryText
                    }
                }
                // The whole rail is one button: a Tab stop that Space and Enter press.
                T.AbstractButton {
                    readonly property real focusRingRadius: railButton.cornerRadius

                    objectName: "setupRailToggle"
                    anchors.fill: parent
                    // A click leaves the focus where it was (Qt 6.4's qmllint does not know the policy's type).
                    // qmllint disable
                    focusPolicy: Qt.TabFocus
                    // qmllint enable
                    Accessible.role: Accessible.Button
                    Accessible.name: tab.root.setupSummaryTitle
                    Accessible.description: tab.root.isRecordSetupExpanded ? "Expanded" : "Collapsed"
                    onClicked: tab.root.toggleRecordSetup()
                    Keys.onReturnPressed: tab.root.toggleRecordSetup()
                    Keys.onEnterPressed: tab.root.toggleRecordSetup()
                }
            }
        }

        RecordSetupChecklistPanel {
            id: checklist
            // The height shown while the rail opens or closes.
            property real shownHeight: tab.root.isRecordSetupExpanded ? implicitHeight : 0

            objectName: "setupChecklist"
            Layout.fillWidth: true
            Layout.preferredHeight: shownHeight
            visible: shownHeight > 0
            clip: true
            opacity: tab.root.isRecordSetupExpanded ? 1 : 0
            steps: tab.root.setupSteps
            onActionHandler: action => tab.root.handleWorkflowAction(action)

            // The rail's own ease; the reduce-motion setting does not reach it. Qt 6.4's qmllint
            // does not know the easing curve type (a gap of the linter), so it is not linted.
            // qmllint disable
            Behavior on shownHeight {
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.InOutQuad
                }
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.InOutQuad
                }
            }
            // qmllint enable
        }
    }

    Item {
        Layout.preferredHeight: 6
    }
}
