import Zividadaz.Shortcuts
import Zividadaz.Gallery

// The shortcut reference sheet at its smallest and at its ideal size, as the settings and the
// editor present it.
PageLayout {
    title: "Shortcut reference sheet"
    implicitWidth: 1300

    GalleryShortcuts { id: shortcuts }

    Showcase {
        title: "ShortcutReferenceSheet"

        Specimen {
            caption: "560 × 480, from the settings"
            ShortcutReferenceSheet {
                width: minimumWidth
                height: minimumHeight
                manager: shortcuts.manager
            }
        }
        Specimen {
            caption: "620 × 620, from the editor"
            ShortcutReferenceSheet {
                width: implicitWidth
                height: implicitHeight
                manager: shortcuts.manager
                offersSettings: true
            }
        }
    }
}
