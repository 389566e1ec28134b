import QtQuick
import Zividadaz.Shortcuts
import Zividadaz.Gallery

// The keyboard-shortcut settings card idle, waiting for the keys of Undo, and after a swap.
PageLayout {
    title: "Shortcut settings"
    implicitWidth: 1540

    Showcase {
        title: "ShortcutSettingsSection"

        Specimen {
            caption: "Idle"
            Item {
                width: 460
                height: idle.height
                ShortcutSettingsSection {
                    id: idle
                    manager: idleShortcuts.manager
                    GalleryShortcuts { id: idleShortcuts }
                }
            }
        }
        Specimen {
            caption: "Capturing Undo"
            Item {
                width: 460
                height: capturing.height
                ShortcutSettingsSection {
                    id: capturing
                    manager: capturingShortcuts.manager
                    GalleryShortcuts { id: capturingShortcuts }
                    Component.onCompleted: capture.toggle("undo")
                }
            }
        }
        Specimen {
            caption: "With a message"
            Item {
                width: 460
                height: message.height
                ShortcutSettingsSection {
                    id: message
                    manager: messageShortcuts.manager
                    GalleryShortcuts { id: messageShortcuts }
                    Component.onCompleted: manager.statusMessage = "Swapped Redo with Undo."
                }
            }
        }
    }
}
