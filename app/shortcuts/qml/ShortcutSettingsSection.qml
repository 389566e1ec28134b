import QtQuick
import QtQuick.Window
import Zividadaz.Design
import Zividadaz.Shortcuts

// The "Keyboard Shortcuts" card of the settings: every rebindable command by group with its
// binding (click it, then press the new keys), a reset to the defaults, the reserved shortcuts
// and the outcome of the last change. The host shows the reference sheet on
// `showReferenceRequested`.
CompactSettingsSection {
    id: section

    required property ShortcutManager manager
    // Which command waits for its new keys; hosts may end the wait or start one.
    readonly property ShortcutCapture capture: keyCapture
    readonly property string capturingAction: keyCapture.capturingAction

    signal showReferenceRequested()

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
                onClicked: keyCapture.resetToDefaults()
            }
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
                    delegate: ShortcutListRow {
                        id: command

                        required title
                        required property string action
                        required property string summary
                        required property string bindingLabel

                        objectName: "command-" + action
                        detail: summary

                        ShortcutBindingButton {
                            objectName: "binding-" + command.action
                            commandTitle: command.title
                            bindingLabel: command.bindingLabel
                            // qmllint disable unqualified
                            capturing: keyCapture.capturingAction === command.action
                            onClicked: keyCapture.toggle(command.action)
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
        StudioText {
            objectName: "statusLine"
            width: parent.width
            topPadding: 10
            visible: text !== ""
            text: section.manager ? section.manager.statusMessage : ""
            size: 11
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
