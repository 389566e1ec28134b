import Zividadaz.Gallery
import Zividadaz.Shell

// The feedback card in every tone, in its row and stacked forms, and the setup checklist from
// nothing set up to ready.
PageLayout {
    title: "Feedback card and setup checklist"

    Showcase {
        title: "WorkflowFeedbackPanel"
        note: "One card per tone; the narrow ones do not fit a row and stack."

        Specimen {
            caption: "danger, no action"
            WorkflowFeedbackPanel {
                width: 440
                insight: WorkflowPanels.insight(WorkflowFeedbackTone.Danger, "Action required",
                                                "Screen access was withdrawn.", ["Idle"],
                                                WorkflowFeedbackAction.GrantScreenPermission)
            }
        }
        Specimen {
            caption: "info, cancel"
            WorkflowFeedbackPanel {
                width: 440
                insight: WorkflowPanels.insight(WorkflowFeedbackTone.Info, "Export in progress", "Encoding video",
                                                ["42% complete"], WorkflowFeedbackAction.CancelExport)
            }
        }
        Specimen {
            caption: "success, stacked"
            WorkflowFeedbackPanel {
                width: 240
                insight: WorkflowPanels.insight(WorkflowFeedbackTone.Success, "Export complete",
                                                "The latest MP4 is ready in your project folder.", ["take-3.mp4"],
                                                WorkflowFeedbackAction.ShowLatestExportInFinder)
            }
        }
        Specimen {
            caption: "warning, no action"
            WorkflowFeedbackPanel {
                width: 440
                insight: WorkflowPanels.insight(WorkflowFeedbackTone.Warning, "Ready with warnings", "Ready",
                                                ["Low disk space", "On battery"], WorkflowFeedbackAction.None)
            }
        }
        Specimen {
            caption: "neutral"
            WorkflowFeedbackPanel {
                width: 440
                insight: WorkflowPanels.insight(WorkflowFeedbackTone.Neutral, "Capture validation",
                                                "Frames arrived on time.", [], WorkflowFeedbackAction.OpenProject)
            }
        }
    }

    Showcase {
        title: "RecordSetupChecklistPanel"
        note: "Nothing granted with the microphone; screen and source done; everything ready; no steps."

        Specimen {
            caption: "0/4 complete"
            RecordSetupChecklistPanel { width: 440; steps: WorkflowPanels.checklist(0, 2, true, false) }
        }
        Specimen {
            caption: "2/3 complete"
            RecordSetupChecklistPanel { width: 440; steps: WorkflowPanels.checklist(1, 0, false, true) }
        }
        Specimen {
            caption: "ready"
            RecordSetupChecklistPanel { width: 440; steps: WorkflowPanels.checklist(1, 1, true, true) }
        }
        Specimen {
            caption: "no steps"
            RecordSetupChecklistPanel { width: 440 }
        }
    }
}
