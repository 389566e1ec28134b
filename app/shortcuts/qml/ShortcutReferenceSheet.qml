import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Shortcuts

// Every rebindable command with its current binding, group by group, and the reserved shortcuts:
// read-only, relabelled at once when a binding changes. An item its hosts present (as a sheet, a
// dialog or a window of at least `minimumWidth` × `minimumHeight`); the host closes it on
// `dismissRequested`. Offered the settings (from the editor), it shows "Customize In Settings",
// which asks to be dismissed first and then asks for the settings.
Item {
    id: sheet

    required property ShortcutManager manager
    property bool offersSettings: false

    readonly property real minimumWidth: 560
    readonly property real minimumHeight: 480

    signal dismissRequested()
    signal openSettingsRequested()

    implicitWidth: 620
    implicitHeight: 620

    StudioBackground {
        anchors.fill: parent
    }
    ShortcutRowModel {
        id: everyGroup
    }

    StudioScrollView {
        id: scroll
        anchors.fill: parent
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        Column {
            width: scroll.availableWidth
            padding: 16
            spacing: 12

            CompactSettingsSection {
                objectName: "header"
                width: parent.width - 32
                title: "Shortcut Reference"
                supportingText: "Current editor bindings. Rebind them in Settings whenever you want to change your workflow."

                Item {
                    width: parent.width
                    implicitHeight: Math.max(customize.implicitHeight, done.implicitHeight)

                    StudioUtilityButton {
                        id: customize
                        objectName: "customizeInSettings"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheet.offersSettings
                        text: "Customize In Settings"
                        tone: StudioUtilityButtonTone.Accent
                        onClicked: {
                            sheet.dismissRequested();
                            sheet.openSettingsRequested();
                        }
                    }
                    StudioUtilityButton {
                        id: done
                        objectName: "done"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Done"
                        tone: StudioUtilityButtonTone.Subtle
                        onClicked: sheet.dismissRequested()
                    }
                }
            }
            Repeater {
                model: everyGroup.groups
                delegate: CompactSettingsSection {
                    id: card

                    required property string modelData

                    objectName: "group-" + modelData
                    width: parent.width - 32
                    title: commands.groupTitle

                    ShortcutRowModel {
                        id: commands
                        // A delegate reaching the sheet through its id, as intended;
                        // the linter of Qt 6.4 cannot be told so (a gap of the linter).
                        // qmllint disable unqualified
                        manager: sheet.manager
                        // qmllint enable unqualified
                        group: card.modelData
                    }
                    Column {
                        width: parent.width
                        spacing: 6

                        Repeater {
                            model: commands
                            delegate: ShortcutReferenceRow {
                                required title
                                required property string action
                                required property string summary
                                required property string bindingLabel

                                objectName: "reference-" + action
                                detail: summary
                                binding: bindingLabel
                            }
                        }
                    }
                }
            }
            CompactSettingsSection {
                objectName: "group-fixed"
                width: parent.width - 32
                title: "Fixed"
                supportingText: "Reserved commands that stay available even when editor bindings change."

                Column {
                    width: parent.width
                    spacing: 6

                    Repeater {
                        model: FixedShortcutModel { }
                        delegate: ShortcutReferenceRow {
                            required property string label
                            required property string referenceDetail
                            required property string bindingLabel

                            title: label
                            detail: referenceDetail
                            binding: bindingLabel
                        }
                    }
                }
            }
        }
    }
}
