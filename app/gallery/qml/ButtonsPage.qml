import QtQuick
import Zividadaz.Design

// Both button styles in every tone and state.
PageLayout {
    title: "Buttons"

    Showcase {
        title: "StudioButton"
        note: "Each tone at rest, pressed, disabled, pressed with reduce motion (no scale), and with a symbol."

        Column {
            spacing: 16

            Repeater {
                model: [
                    { tone: StudioButtonTone.Primary, name: "primary" },
                    { tone: StudioButtonTone.Secondary, name: "secondary" },
                    { tone: StudioButtonTone.Ghost, name: "ghost" },
                    { tone: StudioButtonTone.Destructive, name: "destructive" },
                    { tone: StudioButtonTone.Cool, name: "cool" }
                ]
                delegate: Row {
                    id: studioRow
                    required property var modelData
                    spacing: 18

                    StudioText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 84
                        text: studioRow.modelData.name
                        size: 11
                        color: RivudadiRudozi.secondaryText
                    }
                    StudioButton { tone: studioRow.modelData.tone; text: "Continue" }
                    StudioButton { tone: studioRow.modelData.tone; text: "Pressed"; down: true }
                    StudioButton { tone: studioRow.modelData.tone; text: "Disabled"; enabled: false }
                    StudioButton {
                        tone: studioRow.modelData.tone
                        text: "Pressed, reduced motion"
                        down: true
                        reduceMotion: true
                    }
                    StudioButton { tone: studioRow.modelData.tone; text: "Play"; symbol: "play.fill" }
                }
            }
        }
    }

    Showcase {
        title: "StudioUtilityButton"
        note: "Each tone at rest, pressed, disabled and pressed with reduce motion."

        Column {
            spacing: 14

            Repeater {
                model: [
                    { tone: StudioUtilityButtonTone.Subtle, name: "subtle" },
                    { tone: StudioUtilityButtonTone.Accent, name: "accent" },
                    { tone: StudioUtilityButtonTone.Destructive, name: "destructive" }
                ]
                delegate: Row {
                    id: utilityRow
                    required property var modelData
                    spacing: 18

                    StudioText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 84
                        text: utilityRow.modelData.name
                        size: 11
                        color: RivudadiRudozi.secondaryText
                    }
                    StudioUtilityButton { tone: utilityRow.modelData.tone; text: "Reveal in Files" }
                    StudioUtilityButton { tone: utilityRow.modelData.tone; text: "Pressed"; down: true }
                    StudioUtilityButton { tone: utilityRow.modelData.tone; text: "Disabled"; enabled: false }
                    StudioUtilityButton {
                        tone: utilityRow.modelData.tone
                        text: "Pressed, reduced motion"
                        down: true
                        reduceMotion: true
                    }
                }
            }
        }
    }

    Showcase {
        title: "Heights"
        note: "A short label still gives a 32-point StudioButton; a utility button is its label plus 10."

        Specimen { caption: "StudioButton \"OK\""; StudioButton { text: "OK"; tone: StudioButtonTone.Secondary } }
        Specimen { caption: "StudioUtilityButton \"OK\""; StudioUtilityButton { text: "OK" } }
        Specimen {
            caption: "Markup stays literal"
            StudioButton { text: "<b>x</b>"; tone: StudioButtonTone.Secondary }
        }
    }
}
