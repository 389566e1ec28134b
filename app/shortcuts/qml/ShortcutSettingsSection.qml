import QtQuick
import QtQuick.Window
import Zividadaz.Design
import Zividadaz.Shortcuts

// The "Keyboard Shortcuts" card of the settings: every rebindable command by group with its
// binding (click it, then press the new keys), a reset to the defaults, the reserved shortcuts
// and the outcome of the last change, right under the command that was rebound (under the buttons
// for a reset), where the user is looking. The host shows the reference sheet on
// `showReferenceRequested`; a host that scrolls keeps the outcome in sight on `outcomeShown`
// (`where`: the outcome with the command it tells of).
CompactSettingsSection {
    id: section

    required property ShortcutManager manager
    // Which command waits for its new keys; hosts may end the wait or start one.
    readonly property ShortcutCapture capture: keyCapture
    readonly property string capturingAction: keyCapture.capturingAction
    // The command whose rebinding the status tells of; empty for a reset.
    property string resultAction: ""
    property bool resetting: false
    readonly property string statusMessage: manager ? manager.statusMessage : ""

    signal showReferenceRequested()
    signal outcomeShown(Item where)

    title: "Keyboard Shortcuts"
    supportingText: "Click a shortcut, then press the new key combination. Press Esc to cancel rebinding."

    ShortcutCapture {
        id: keyCapture
        manager: section.manager
        // Hidden, or with its window closed, the section stops waiting for keys.
        shown: section.visible && section.Window.visibility !== Window.Hidden
    }
    ShortcutRowModel {
        id: everyGroup
    }
    // The outcome is set while the command still waits for its keys. Qt 6.4's qmllint does not
    // resolve Connections (a gap of the linter, not of the runtime).
    // qmllint disable
    Connections {
        target: section.manager
        function onStatusMessageChanged() {
            section.resultAction = section.resetting ? "" : keyCapture.capturingAction;
        }
    }
    // qmllint enable

    Column {
        width: parent.width

        Row {
            spacing: 8

            StudioUtilityButton {
                objectName: "showReference"
                text: "Shortcut Reference"
                tone: StudioUtilityButtonTone.Subtle
                onClicked: section.showReferenceRequested()
            }
            StudioUtilityButton {
                objectName: "resetToDefaults"
                text: "Reset To Defaults"
                tone: StudioUtilityButtonTone.Accent
                onClicked: {
                    section.resetting = true;
                    keyCapture.resetToDefaults();
                    section.resetting = false;
                }
            }
        }
        ShortcutStatusLine {
            id: resetOutcome
            objectName: "statusLine"
            width: parent.width
            text: section.resultAction === "" ? section.statusMessage : ""
            onShown: section.outcomeShown(resetOutcome)
        }
        Repeater {
            model: everyGroup.groups
            delegate: Column {
                id: block

                required property string modelData

                width: parent.width
                topPadding: 10
                spacing: 6

                ShortcutRowModel {
                    id: commands
                    // Delegates reach the section's objects through the document's ids;
                    // the linter of Qt 6.4 cannot be told that is intended (a gap of the linter).
                    // qmllint disable unqualified
                    manager: section.manager
                    // qmllint enable unqualified
                    group: block.modelData
                }
                ShortcutGroupHeader {
                    objectName: "groupHeader"
                    title: commands.groupTitle
                }
                Repeater {
                    model: commands
                    delegate: Column {
                        id: commandBlock

                        required property string title
                        required property string action
                        required property string summary
                        required property string bindingLabel

                        width: parent.width

                        ShortcutListRow {
                            id: command
                            objectName: "command-" + commandBlock.action
                            title: commandBlock.title
                            detail: commandBlock.summary

                            ShortcutBindingButton {
                                objectName: "binding-" + commandBlock.action
                                commandTitle: commandBlock.title
                                bindingLabel: commandBlock.bindingLabel
                                // qmllint disable unqualified
                                capturing: keyCapture.capturingAction === commandBlock.action
                                onClicked: keyCapture.toggle(commandBlock.action)
                                // qmllint enable unqualified
                            }
                        }
                        ShortcutStatusLine {
                            objectName: "status-" + commandBlock.action
                            width: parent.width
                            // qmllint disable unqualified
                            text: section.resultAction === commandBlock.action ? section.statusMessage : ""
                            onShown: section.outcomeShown(commandBlock)
                            // qmllint enable unqualified
                        }
                    }
                }
            }
        }
        Column {
            width: parent.width
            topPadding: 10
            spacing: 6

            ShortcutGroupHeader {
                title: "Fixed"
            }
            Repeater {
                model: FixedShortcutModel { }
                delegate: ShortcutListRow {
                    id: reserved

                    required property string label
                    required property string settingsDetail
                    required property string bindingLabel

                    title: label
                    detail: settingsDetail
                    textSpacing: 2
                    centred: true

                    StudioText {
                        text: reserved.bindingLabel
                        font: Typography.monospacedFont(11.5, Font.DemiBold)
                        color: RivudadiRudozi.secondaryText
                    }
                }
            }
        }
    }
}
