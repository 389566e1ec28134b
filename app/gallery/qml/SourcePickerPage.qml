import Zividadaz.Gallery
import Zividadaz.Shell

// The capture source picker sheet at its ideal size with a selection, and with no sources.
PageLayout {
    title: "Capture source picker"
    implicitWidth: 1500

    Showcase {
        title: "CaptureSourcePickerSheet"

        Specimen {
            caption: "700 × 580, a window selected"
            CaptureSourcePickerSheet {
                width: implicitWidth
                height: implicitHeight
                selectedSourceID: "window:2"
                sources: [{id: "display:1", kind: "display", title: "Built-in Display", subtitle: "1920 × 1080"},
                    {id: "display:2", kind: "display", title: "Studio Monitor", subtitle: "2560 × 1440"},
                    {id: "window:1", kind: "window", title: "Inbox", subtitle: "Mail"},
                    {id: "window:2", kind: "window", title: "Quarterly planning notes with a rather long title that is shortened in the middle", subtitle: "Notes"},
                    {id: "window:3", kind: "window", title: "Shopping list", subtitle: "Notes"},
                    {id: "area:1", kind: "area", title: "Area on Studio Monitor", subtitle: "640 × 480"}]
            }
        }
        Specimen {
            caption: "640 × 500, no sources"
            CaptureSourcePickerSheet {
                width: minimumWidth
                height: minimumHeight
            }
        }
    }
}
