import QtQuick
import Zividadaz.Design

// Badges in every tone, truncation, and section headers with and without a badge.
PageLayout {
    id: page
    title: "Badges and section header"

    readonly property var tones: [
        { tone: StudioBadgeTone.Neutral, name: "Neutral" },
        { tone: StudioBadgeTone.Accent, name: "Accent" },
        { tone: StudioBadgeTone.Cool, name: "Cool" },
        { tone: StudioBadgeTone.Success, name: "Success" },
        { tone: StudioBadgeTone.Warning, name: "Warning" },
        { tone: StudioBadgeTone.Danger, name: "Danger" }
    ]

    Showcase {
        title: "StudioBadge"

        Repeater {
            model: page.tones
            delegate: StudioBadge {
                required property var modelData
                title: modelData.name
                tone: modelData.tone
            }
        }
        Specimen {
            caption: "Long title in 110 points"
            StudioBadge { width: 110; title: "Microphone unavailable on this machine"; tone: StudioBadgeTone.Warning }
        }
    }

    Showcase {
        title: "StudioCompactBadge"

        Repeater {
            model: page.tones
            delegate: StudioCompactBadge {
                required property var modelData
                title: modelData.name
                tone: modelData.tone
            }
        }
    }

    Showcase {
        title: "StudioSectionHeader"

        Specimen {
            caption: "With a badge"
            StudioSectionHeader {
                width: 420
                eyebrow: "Capture"
                title: "Recording setup"
                subtitle: "Choose what to record and which sounds to keep."
                badge: "Ready"
                tone: StudioBadgeTone.Success
            }
        }
        Specimen {
            caption: "Without a badge"
            StudioSectionHeader {
                width: 420
                eyebrow: "library"
                title: "Projects"
                subtitle: "Where new recordings are saved."
            }
        }
        Specimen {
            caption: "A subtitle longer than two lines"
            StudioSectionHeader {
                width: 420
                eyebrow: "Export"
                title: "Presets"
                subtitle: "Each preset fixes the frame size, the frame rate and the codec of the movie it writes; "
                          + "the ones this machine cannot encode are hidden, and the rest keep their order from the "
                          + "list you arranged last time."
                badge: "5 presets"
                tone: StudioBadgeTone.Cool
            }
        }
        Specimen {
            caption: "Markup stays literal"
            StudioSectionHeader {
                width: 420
                eyebrow: "<i>eyebrow</i>"
                title: "<b>x</b>"
                subtitle: "<a href=\"#\">not a link</a>"
                badge: "<u>badge</u>"
                tone: StudioBadgeTone.Danger
            }
        }
    }
}
