import QtQuick
import Zividadaz.Design
import Zividadaz.Gallery
import Zividadaz.Shell

// The shell's buttons in every tone and state. The gallery runs with reduced motion off, so the
// recording squares pulse; a grab catches them at some point of the swing.
PageLayout {
    title: "Shell buttons and pulse"
    implicitWidth: 1100

    Showcase {
        title: "HeroRecordButton"
        note: "Each tone idle, then recording; the last two disabled."

        Repeater {
            model: [StudioButtonTone.Primary, StudioButtonTone.Secondary, StudioButtonTone.Ghost,
                StudioButtonTone.Destructive, StudioButtonTone.Cool]

            Specimen {
                id: heroSpecimen
                required property int modelData
                caption: "tone " + modelData
                Column {
                    spacing: 12
                    HeroRecordButton {
                        width: 320
                        title: "Start recording"
                        subtitle: "Records the armed display with the microphone."
                        tone: heroSpecimen.modelData
                    }
                    HeroRecordButton {
                        width: 320
                        title: "Stop recording"
                        subtitle: "Finishes the take and opens it in the editor."
                        tone: heroSpecimen.modelData
                        isRecording: true
                    }
                }
            }
        }
        Specimen {
            caption: "disabled"
            Column {
                spacing: 12
                HeroRecordButton { width: 320; title: "Start recording"; subtitle: "Choose a source first."; enabled: false }
                HeroRecordButton {
                    width: 320
                    title: "Stop recording"
                    subtitle: "A long subtitle wraps onto a second line and a third line is cut off at its end, however long it runs on."
                    isRecording: true
                    enabled: false
                }
            }
        }
    }

    Showcase {
        title: "ShellActionButton"

        Repeater {
            model: [StudioButtonTone.Primary, StudioButtonTone.Secondary, StudioButtonTone.Ghost,
                StudioButtonTone.Destructive, StudioButtonTone.Cool]

            Specimen {
                id: actionSpecimen
                required property int modelData
                caption: "tone " + modelData
                ShellActionButton { title: "Open project"; iconName: "photo"; tone: actionSpecimen.modelData }
            }
        }
        Specimen {
            caption: "disabled"
            ShellActionButton { title: "Open project"; iconName: "photo"; enabled: false }
        }
    }

    Showcase {
        title: "CompactWorkspaceTabButton and PrimaryButton"

        Specimen {
            caption: "switcher, Record selected"
            Row {
                width: 320
                CompactWorkspaceTabButton { width: 160; iconName: "record.circle.fill"; title: "Record"; isSelected: true }
                CompactWorkspaceTabButton { width: 160; iconName: "slider.horizontal.3"; title: "Editor" }
            }
        }
        Repeater {
            model: [StudioButtonTone.Primary, StudioButtonTone.Secondary, StudioButtonTone.Ghost,
                StudioButtonTone.Destructive, StudioButtonTone.Cool]

            Specimen {
                id: primarySpecimen
                required property int modelData
                caption: "tone " + modelData
                PrimaryButton { title: "Export"; iconName: "play.fill"; tone: primarySpecimen.modelData; tooltip: "Export the take" }
            }
        }
    }

    Showcase {
        title: "PulseEffect"

        Specimen {
            caption: "active"
            PulseEffect {
                isActive: true
                Rectangle { width: 24; height: 24; radius: 8; color: RivudadiRudozi.danger }
            }
        }
        Specimen {
            caption: "inactive"
            PulseEffect {
                Rectangle { width: 24; height: 24; radius: 8; color: RivudadiRudozi.danger }
            }
        }
    }
}
