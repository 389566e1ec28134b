import QtQuick
import Zividadaz.Design

// The drawn elements of the shared look: the window backdrop, measuring grids, the brand mark at
// three sizes and the glass panel.
PageLayout {
    title: "Backgrounds, mark and glass panel"

    Showcase {
        title: "StudioBackground"
        note: "Gradient, two glows, the light beam and the sheen; the glows keep their size whatever the window's."

        StudioBackground {
            objectName: "backdrop"
            width: 900
            height: 420
        }
    }

    Showcase {
        title: "StudioBackground behind a sheet"
        note: "At a sheet's size the sheen and the glows lie under its header: its eyebrow still reads."

        StudioBackground {
            objectName: "sheetBackdrop"
            width: 480
            height: 420

            InspectorCompactSectionHeader {
                x: 16
                y: 16
                width: 360
                eyebrow: "Utilities"
                title: "Brand Kit Manager"
                subtitle: "Rename, duplicate, delete, reset, and reload kits outside the main editing path."
                tone: StudioBadgeTone.Cool
            }
        }
    }

    Showcase {
        title: "SignalGridBackdrop"
        note: "Spacing 20 with every 2nd line major; spacing 4 and majorEvery 0 clamp to 12 and 1; a negative opacity draws nothing."

        Specimen {
            caption: "20, 2, 1"
            SignalGridBackdrop { width: 200; height: 100; spacing: 20; majorEvery: 2; lineOpacity: 1 }
        }
        Specimen {
            caption: "4, 0, 1 → 12, 1"
            SignalGridBackdrop { width: 200; height: 100; spacing: 4; majorEvery: 0; lineOpacity: 1 }
        }
        Specimen {
            caption: "32, 4, −1 → nothing"
            SignalGridBackdrop { objectName: "invisibleGrid"; width: 200; height: 100; spacing: 32; majorEvery: 4; lineOpacity: -1 }
        }
    }

    Showcase {
        title: "StudioBrandMark"
        note: "Sizes 20 (drawn at 48), 48 and 100."

        Specimen {
            caption: "20"
            StudioBrandMark { size: 20 }
        }
        Specimen {
            caption: "48"
            StudioBrandMark { size: 48 }
        }
        Specimen {
            caption: "100"
            // Its shadow reaches further than the room a specimen leaves.
            Item {
                width: 100
                height: 112
                StudioBrandMark { size: 100 }
            }
        }
    }

    Showcase {
        title: "ObsidianGlassPanel"

        Item {
            width: 340
            height: 150

            ObsidianGlassPanel {
                x: 10
                y: 10
                title: "Capture"
                StudioText {
                    width: 280
                    text: "The label sits over the content on the raised surface."
                    size: 11
                    color: RivudadiRudozi.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
