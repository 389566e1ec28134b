import Zividadaz.Design
import Zividadaz.Gallery
import Zividadaz.Shell

// The preference card and the readout and step strips in row and column form.
PageLayout {
    title: "Shell cards and strips"

    Showcase {
        title: "PreferenceCard"

        Specimen {
            caption: "with a badge"
            PreferenceCard {
                width: 400
                title: "Library"
                subtitle: "Recent takes and where they live."
                badge: "3 takes"
                tone: StudioBadgeTone.Success
                StudioText { text: "Any content goes here."; color: RivudadiRudozi.secondaryText }
            }
        }
        Specimen {
            caption: "without"
            PreferenceCard {
                width: 400
                title: "Export"
                subtitle: "Presets and the output folder."
                StudioText { text: "Any content goes here."; color: RivudadiRudozi.secondaryText }
            }
        }
    }

    Showcase {
        title: "WorkspaceReadoutStrip"
        note: "Every tone in a row; three entries in a column; a single entry has no rule."

        Specimen {
            caption: "row"
            WorkspaceReadoutStrip {
                width: 880
                entries: [{label: "Neutral", value: "3 takes", tone: StudioBadgeTone.Neutral},
                    {label: "Accent", value: "Armed", tone: StudioBadgeTone.Accent},
                    {label: "Cool", value: "Editing", tone: StudioBadgeTone.Cool},
                    {label: "Success", value: "Exported", tone: StudioBadgeTone.Success},
                    {label: "Warning", value: "Low disk space on the project volume, running out", tone: StudioBadgeTone.Warning},
                    {label: "Danger", value: "Recording", tone: StudioBadgeTone.Danger}]
            }
        }
        Specimen {
            caption: "column"
            WorkspaceReadoutStrip {
                width: 260
                axis: ShellStripAxis.Vertical
                entries: [{label: "Library", value: "3 takes", tone: StudioBadgeTone.Neutral},
                    {label: "Flow", value: "Ready", tone: StudioBadgeTone.Success},
                    {label: "Export", value: "Idle", tone: StudioBadgeTone.Cool}]
            }
        }
        Specimen {
            caption: "one entry"
            WorkspaceReadoutStrip {
                width: 200
                entries: [{label: "Library", value: "3 takes", tone: StudioBadgeTone.Neutral}]
            }
        }
    }

    Showcase {
        title: "WorkflowStepStrip"

        Specimen {
            caption: "row"
            WorkflowStepStrip {
                width: 600
                steps: [{title: "1. Record", detail: "Capture a display or a window."},
                    {title: "2. Refine", detail: "Trim, zoom and frame the take; a longer detail makes the row taller."},
                    {title: "3. Export", detail: "Write an MP4."}]
            }
        }
        Specimen {
            caption: "column"
            WorkflowStepStrip {
                width: 260
                axis: ShellStripAxis.Vertical
                steps: [{title: "1. Record", detail: "Capture a display or a window."},
                    {title: "2. Refine", detail: "Trim, zoom and frame the take."},
                    {title: "3. Export", detail: "Write an MP4."}]
            }
        }
    }
}
