import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shortcuts

// The settings window: the project folder and the latest export, the two permissions, the
// appearance of every window and the editor's keyboard shortcuts, in one scrolling column that
// never grows past 540 and hugs the left edge. Values and actions come from `settings`; the
// window's size rules are the shell's.
Window {
    id: window

    required property ShortcutManager shortcutManager
    required property SettingsWindowModel settings

    objectName: "settings-window"
    title: "Settings"
    width: 520
    height: 620
    minimumWidth: 460
    minimumHeight: 360
    color: RivudadiRudozi.background

    // What to do on this desktop, under the row whose "Settings" button was clicked: there is no
    // settings page to open instead.
    component PermissionAdvice: StudioText {
        width: parent ? parent.width : implicitWidth
        visible: text !== ""
        bottomPadding: 6
        size: 11
        weight: Font.Medium
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.Wrap
    }

    StudioBackground {
        anchors.fill: parent
    }

    StudioScrollView {
        id: scroll
        objectName: "settings-scroll-layout-v2"
        anchors.fill: parent

        ScrollToFocus {
            id: sight
            flickable: scroll.contentItem
        }

        Column {
            id: column
            x: 12
            y: 12
            width: Math.max(0, Math.min(scroll.availableWidth - 24, 540))
            spacing: 8
            bottomPadding: 24

            CompactSettingsSection {
                objectName: "library"
                title: "Library"

                CompactSettingsStack {
                    CompactSettingsRow {
                        objectName: "currentFolder"
                        title: "Current folder"
                        primaryValue: window.settings.projectFolderName
                        secondaryValue: window.settings.projectFolderPath

                        CompactSettingsActionGroup {
                            StudioUtilityButton {
                                objectName: "changeFolder"
                                text: "Change"
                                tone: StudioUtilityButtonTone.Accent
                                enabled: window.settings.canChangeProjectFolder
                                onClicked: window.settings.chooseProjectRoot()
                            }
                            StudioUtilityButton {
                                objectName: "revealFolder"
                                text: "Reveal"
                                tone: StudioUtilityButtonTone.Subtle
                                onClicked: window.settings.revealProjectRoot()
                            }
                        }
                    }
                    CompactSettingsDivider {
                        visible: window.settings.hasLatestExport
                    }
                    CompactSettingsRow {
                        objectName: "latestExport"
                        visible: window.settings.hasLatestExport
                        title: "Latest export"
                        primaryValue: window.settings.latestExportName

                        StudioUtilityButton {
                            text: "Reveal"
                            tone: StudioUtilityButtonTone.Subtle
                            onClicked: window.settings.revealLatestExport()
                        }
                    }
                }
            }

            CompactSettingsSection {
                objectName: "permissions"
                title: "Permissions"
                badgeTitle: window.settings.permissionBadgeTitle
                badgeTone: window.settings.permissionBadgeTone

                CompactSettingsStack {
                    CompactSettingsRow {
                        title: "Screen Recording"
                        statusTitle: window.settings.screenStatusText
                        statusTone: window.settings.screenStatusTone

                        StudioUtilityButton {
                            objectName: "screenPermissionButton"
                            text: window.settings.screenButtonTitle
                            tone: window.settings.screenButtonTone
                            Accessible.name: text + " for Screen Recording"
                            onClicked: window.settings.handleScreenPermissionAction()
                        }
                    }
                    PermissionAdvice {
                        objectName: "screenPermissionAdvice"
                        text: window.settings.screenAdvice
                    }
                    CompactSettingsDivider { }
                    CompactSettingsRow {
                        title: "Microphone"
                        statusTitle: window.settings.microphoneStatusText
                        statusTone: window.settings.microphoneStatusTone

                        StudioUtilityButton {
                            objectName: "microphonePermissionButton"
                            text: window.settings.microphoneButtonTitle
                            tone: window.settings.microphoneButtonTone
                            Accessible.name: text + " for Microphone"
                            onClicked: window.settings.handleMicrophonePermissionAction()
                        }
                    }
                    PermissionAdvice {
                        objectName: "microphonePermissionAdvice"
                        text: window.settings.microphoneAdvice
                    }
                }
            }

            CompactSettingsSection {
                objectName: "appearance"
                title: "Appearance"
                supportingText: "Follow the desktop automatically or pin the app to a fixed light or dark look."

                Row {
                    objectName: "appearancePicker"
                    spacing: 6
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Appearance"
                    Accessible.description: "Choose whether Zividadaz follows your system appearance or uses a fixed theme."

                    Repeater {
                        model: [{ mode: "system", label: "System" }, { mode: "light", label: "Light" },
                                { mode: "dark", label: "Dark" }]
                        delegate: StudioUtilityButton {
                            id: segment

                            required property var modelData

                            objectName: "appearance-" + segment.modelData.mode
                            text: segment.modelData.label
                            checkable: true
                            // A delegate reaches the window by its id, which the linter of Qt 6.4
                            // reports although the delegate is made inside the window.
                            // qmllint disable unqualified
                            checked: window.settings.appearance.mode === segment.modelData.mode
                            tone: segment.checked ? StudioUtilityButtonTone.Accent : StudioUtilityButtonTone.Subtle
                            onClicked: window.settings.appearance.mode = segment.modelData.mode
                            // qmllint enable unqualified
                        }
                    }
                }
            }

            ShortcutSettingsSection {
                objectName: "shortcuts"
                manager: window.shortcutManager
                onShowReferenceRequested: referenceWindow.show()
                // The outcome of a rebinding shows under its command, which may stand at the
                // window's foot: it is scrolled into sight.
                onOutcomeShown: where => sight.bringIntoView(where)
            }
        }
    }

    // Escape closes the window, as it closes every sheet and dialog. A rebinding under way takes
    // the key first: there it cancels the rebinding.
    Shortcut {
        sequence: "Esc"
        onActivated: window.close()
    }

    // The reference sheet, modal over the settings.
    Window {
        id: referenceWindow
        objectName: "shortcut-reference"
        transientParent: window
        // The linter of Qt 6.4 does not know the modality's type, a gap of the linter only.
        // qmllint disable
        modality: Qt.WindowModal
        // qmllint enable
        title: "Shortcut Reference"
        width: reference.implicitWidth
        height: reference.implicitHeight
        minimumWidth: reference.minimumWidth
        minimumHeight: reference.minimumHeight

        ShortcutReferenceSheet {
            id: reference
            anchors.fill: parent
            manager: window.shortcutManager
            onDismissRequested: referenceWindow.close()
        }

        // A sheet closes on Escape, as its Done button does.
        Shortcut {
            sequence: "Esc"
            onActivated: referenceWindow.close()
        }
    }
}
