import QtQuick
import Zividadaz.Design

// The settings building blocks: a card with rows, dividers, a status row and an action group,
// wide and narrow.
PageLayout {
    title: "Settings components"
    implicitWidth: 1100

    component Card: CompactSettingsSection {
        title: "Storage"
        badgeTitle: "Ready"
        badgeTone: StudioBadgeTone.Success
        supportingText: "Where new recordings go and what happens to them after an export."

        CompactSettingsStack {
            CompactSettingsRow {
                title: "Project folder"
                primaryValue: "~/Videos/Zividadaz"
                secondaryValue: "/home/ada/Videos/Zividadaz/Client demos/2026/December/Onboarding walkthrough "
                                + "take 3/Exports/export-20261214-101500 final for review.mp4"

                StudioUtilityButton { text: "Choose…" }
            }
            CompactSettingsDivider { }
            CompactSettingsRow {
                title: "Appearance"
                statusTitle: "Dark"
                statusTone: StudioBadgeTone.Cool

                StudioUtilityButton { text: "Switch"; tone: StudioUtilityButtonTone.Accent }
            }
            CompactSettingsDivider { }
            CompactSettingsStatusRow {
                title: "Microphone"
                summary: "Zividadaz cannot hear the default input."
                badgeTitle: "Blocked"
                badgeTone: StudioBadgeTone.Danger
                detail: "PulseAudio refused the connection: access denied."

                CompactSettingsActionGroup {
                    StudioUtilityButton { text: "Try Again"; tone: StudioUtilityButtonTone.Accent }
                    StudioUtilityButton { text: "Open Sound Settings" }
                }
            }
            CompactSettingsDivider { }
            CompactSettingsStatusRow {
                title: "Camera"
                summary: "No camera found."
                badgeTitle: "Missing"
                badgeTone: StudioBadgeTone.Warning
            }
        }
    }

    Showcase {
        title: "CompactSettingsSection with rows"
        note: "The narrow card moves each control under its row's details; the action group stacks when even "
              + "that is too narrow. The secondary value is cut in its middle after three lines."

        Specimen {
            caption: "640 wide"
            Item {
                width: 640
                height: wide.height
                Card { id: wide }
            }
        }
        Specimen {
            caption: "260 wide"
            Item {
                width: 260
                height: narrow.height
                Card { id: narrow }
            }
        }
    }

    Showcase {
        title: "Without badge or supporting text"

        Specimen {
            caption: "Empty badge and text take no room"
            Item {
                width: 420
                height: bare.height
                CompactSettingsSection {
                    id: bare
                    title: "Teleprompter"
                    badgeTitle: ""
                    supportingText: ""

                    CompactSettingsRow {
                        title: "Scroll speed"
                        primaryValue: "Medium"
                    }
                }
            }
        }
    }
}
