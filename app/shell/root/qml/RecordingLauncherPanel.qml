import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shell

// The recording launcher of the record deck, in this order: the mode buttons, the source row or
// the area panel, the preset rail, the capture option chips, the system-audio exclusions (only
// while system audio is recorded and applications are offered), the speaker notes and the
// recent targets (only when there are some). Everything it shows and enables comes from the
// launcher's view model; the preset name being typed is the main window's.
ColumnLayout {
    id: panel

    required property RecorderRootViewModel root
    readonly property RecordingLauncherViewModel launcher: root.launcher

    spacing: 10

    // Qt 6.4's qmllint knows neither Connections nor Instantiator (gaps of the linter).
    // qmllint disable
    Connections {
        target: panel.launcher

        function onPresetFieldFocusRequested() {
            presetField.forceActiveFocus();
        }
    }
    // qmllint enable

    RowLayout {
        objectName: "launcherModePicker"
        Layout.fillWidth: true
        spacing: 8

        // Qt 6.4's qmllint does not see the document's ids from inside a delegate (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        Repeater {
            model: panel.launcher.modeButtonRows

            LauncherModeButton {
                required property var entry

                objectName: entry.mode === 0 ? "launcherSourceMode" : "launcherAreaMode"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                button: entry
                enabled: panel.launcher.modeButtonsEnabled
                onClicked: panel.launcher.selectMode(entry.mode)
            }
        }
        // qmllint enable unqualified
    }

    LauncherSelectorFrame {
        objectName: "launcherSourceRow"
        Layout.fillWidth: true
        visible: !panel.launcher.isAreaMode
        label: panel.launcher.sourceRow
        enabled: panel.launcher.sourceRowEnabled
        onClicked: panel.launcher.toggleSourcePicker()
    }

    ColumnLayout {
        objectName: "launcherAreaPanel"
        Layout.fillWidth: true
        visible: panel.launcher.isAreaMode
        spacing: 8

        LauncherSelectorFrame {
            id: displayButton
            objectName: "launcherDisplayMenu"
            Layout.fillWidth: true
            label: panel.launcher.displayMenu
            enabled: panel.launcher.displayMenuEnabled
            onClicked: displayMenu.openBelow(displayButton, false)

            // The design system's menu, in the application's colours in either appearance.
            StudioMenu {
                id: displayMenu
                objectName: "launcherDisplayMenuPopup"
                minimumWidth: displayButton.width
                // Qt 6.4's qmllint does not see a list's array methods (a gap of the linter).
                // qmllint disable
                entries: panel.launcher.displayMenuItems.map(display => ({
                            key: display.id,
                            text: display.title
                        }))
                // qmllint enable
                onTriggered: key => panel.launcher.pickAreaDisplay(key)
            }
        }
        RowLayout {
            spacing: 8

            ShellActionButton {
                objectName: "launcherSelectArea"
                title: panel.launcher.selectAreaTitle
                iconName: "crop"
                tone: StudioButtonTone.Cool
                enabled: panel.launcher.selectAreaEnabled
                onClicked: panel.launcher.selectAreaCapture()
            }
            ShellActionButton {
                objectName: "launcherUseFullSource"
                visible: panel.launcher.showsUseFullSource
                title: "Use Full Source"
                iconName: "arrow.uturn.left"
                tone: StudioButtonTone.Secondary
                enabled: panel.launcher.useFullSourceEnabled
                onClicked: panel.launcher.useFullSource()
            }
        }
    }

    ColumnLayout {
        objectName: "launcherPresetRail"
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            StudioField {
                Layout.fillWidth: true
                cornerRadius: 12
                enabled: panel.launcher.presetNameEnabled
                // The field's chrome does not change when disabled; it fades like the buttons.
                opacity: enabled ? 1 : 0.45

                TextField {
                    id: presetField
                    objectName: "launcherPresetField"
                    width: parent.width
                    background: null
                    padding: 0
                    placeholderText: "Preset name"
                    placeholderTextColor: RivudadiRudozi.tertiaryText
                    text: panel.root.presetDraftName
                    Accessible.name: "Preset name"
                    onTextEdited: panel.root.presetDraftName = text
                }
            }
            ShellActionButton {
                objectName: "launcherSavePreset"
                title: "Save Preset"
                iconName: "square.and.arrow.down"
                tone: StudioButtonTone.Secondary
                enabled: panel.launcher.savePresetEnabled
                onClicked: panel.launcher.savePreset()
            }
        }
        Flickable {
            objectName: "launcherPresetChips"
            Layout.fillWidth: true
            Layout.preferredHeight: presetRow.implicitHeight
            visible: panel.launcher.showsPresetChips
            contentWidth: presetRow.implicitWidth
            contentHeight: presetRow.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: presetRow
                spacing: 8

                // qmllint disable unqualified
                Repeater {
                    model: panel.launcher.presetCardRows

                    LauncherCard {
                        required property var entry

                        objectName: "launcherPresetCard"
                        card: entry
                        onClicked: panel.launcher.applyPreset(entry.id)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // The chips share a row while their ideal widths fit, else they stack.
    FirstThatFits {
        id: chipsFit
        idealWidths: [chipsRow.idealWidth, 0]
        availableWidth: panel.width
    }

    GridLayout {
        id: chipsRow

        // The three chips side by side at their own widths; measured again whenever a chip is
        // made or its width changes (a Repeater tells nothing of its items' sizes).
        property real idealWidth: 0

        function measure() {
            let width = columnSpacing * Math.max(0, chipRepeater.count - 1);
            for (let index = 0; index < chipRepeater.count; ++index) {
                const chip = chipRepeater.itemAt(index);
                if (chip)
                    width += chip.implicitWidth;
            }
            idealWidth = width;
        }

        objectName: chipsFit.chosenIndex === 0 ? "launcherChipsRow" : "launcherChipsColumn"
        Layout.fillWidth: true
        columns: chipsFit.chosenIndex === 0 ? 3 : 1
        columnSpacing: 10
        rowSpacing: 10
        enabled: panel.launcher.captureOptionsEnabled

        // qmllint disable unqualified
        Repeater {
            id: chipRepeater
            model: panel.launcher.captureChipRows
            onItemAdded: chipsRow.measure()

            LauncherToggleChip {
                required property var entry

                objectName: ["launcherMicrophoneChip", "launcherCameraChip", "launcherSystemAudioChip"][entry.option]
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                chip: entry
                onImplicitWidthChanged: chipsRow.measure()
                onClicked: panel.launcher.toggleCaptureOption(entry.option)
            }
        }
        // qmllint enable unqualified
    }

    StudioInset {
        objectName: "launcherExclusions"
        Layout.fillWidth: true
        visible: panel.launcher.showsExclusions
        cornerRadius: 14

        Item {
            implicitWidth: exclusionColumn.implicitWidth + 20
            implicitHeight: exclusionColumn.implicitHeight + 20

            ColumnLayout {
                id: exclusionColumn
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 6

                StudioText {
                    text: "System Audio Exclusions"
                    size: 11.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                // qmllint disable unqualified
                Repeater {
                    model: panel.launcher.exclusionCheckRows

                    StudioCheckBox {
                        id: exclusionBox

                        required property var entry

                        objectName: "launcherExclusion:" + entry.id
                        text: entry.name
                        checked: entry.isOn
                        font: Typography.font(11, Font.Medium)
                        // The row follows the model at once; the box then shows what the model
                        // kept (an application without an identifier stays off).
                        onToggled: {
                            panel.launcher.setExclusion(entry.id, checked);
                            checked = Qt.binding(() => exclusionBox.entry.isOn);
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    ColumnLayout {
        objectName: "launcherSpeakerNotes"
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            StudioText {
                text: "Speaker Notes"
                size: 11.5
                weight: Font.DemiBold
                color: RivudadiRudozi.primaryText
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            StudioSwitch {
                objectName: "launcherTeleprompterSwitch"
                checked: panel.launcher.showsTeleprompter
                hoverEnabled: true
                // Beside the "Speaker Notes" heading, "Teleprompter" alone would not say what turns on.
                Accessible.name: "Show Speaker Notes in Teleprompter"
                onToggled: panel.launcher.showsTeleprompter = checked

                // The studio's help, which keeps off the capture chips above (it sets the description).
                StudioHelp {
                    text: "Show notes in a floating teleprompter during countdown and recording."
                }
            }
        }
        TextArea {
            objectName: "launcherNotesEditor"
            Layout.fillWidth: true
            Layout.minimumHeight: 86
            padding: 6
            wrapMode: TextEdit.Wrap
            font: Typography.font(12, Font.Medium)
            color: RivudadiRudozi.primaryText
            text: panel.launcher.speakerNotes
            Accessible.name: "Speaker Notes"
            Accessible.description: "Tab leaves the notes; Ctrl+Tab types a tab."
            onTextChanged: panel.launcher.speakerNotes = text

            // Tab and Shift+Tab move on, so the record buttons below stay reachable from the
            // keyboard; a tab character is typed with Ctrl+Tab.
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab)
                    return;
                event.accepted = true;
                if (event.key === Qt.Key_Tab && (event.modifiers & Qt.ControlModifier)) {
                    remove(selectionStart, selectionEnd);
                    insert(cursorPosition, "\t");
                    return;
                }
                const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier);
                nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
            }

            background: ChromeShape {
                readonly property color fill: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.72)
                radius: 12
                fillFirst: fill
                fillSecond: fill
                borderColor: RivudadiRudozi.panelBorder
            }
        }
    }

    ColumnLayout {
        objectName: "launcherRecentTargets"
        Layout.fillWidth: true
        visible: panel.launcher.showsRecentTargets
        spacing: 8

        StudioText {
            text: "Recent Targets"
            size: 11.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: recentRow.implicitHeight
            contentWidth: recentRow.implicitWidth
            contentHeight: recentRow.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: recentRow
                spacing: 8

                // qmllint disable unqualified
                Repeater {
                    model: panel.launcher.recentTargetCardRows

                    LauncherCard {
                        required property var entry

                        objectName: "launcherRecentCard"
                        card: entry
                        onClicked: panel.launcher.applyRecentTarget(entry.id)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
