import QtQuick
import QtQuick.Layouts
import Zividadaz
import Zividadaz.Design
import Zividadaz.Shell

// The Editor tab without an open project: a card explaining the workflow, with three rows (the
// readouts, the steps and the two actions), each a row when it fits the card's width, else a
// column, chosen row by row.
PreferenceCard {
    id: card

    required property EditorTabHost host

    readonly property var readouts: [
        {label: "Library", value: card.host.libraryName, tone: StudioBadgeTone.Cool},
        {label: "Flow", value: "Record -> Edit -> Export", tone: StudioBadgeTone.Accent},
        {label: "Export", value: "Ready after opening a project", tone: StudioBadgeTone.Neutral}]
    readonly property var steps: [
        {title: "1. Record", detail: "Capture opens here automatically."},
        {title: "2. Refine", detail: "Trim, zoom, and adjust modules."},
        {title: "3. Export", detail: "Render the final MP4."}]

    title: "Editor"
    subtitle: "Projects open here automatically after a recording, or you can open one from your library."
    badge: "No project open"
    tone: StudioBadgeTone.Neutral

    Column {
        id: rows
        width: parent.width
        spacing: 12

        FirstThatFits {
            id: readoutsFit
            idealWidths: [readoutStrip.rowIdealWidth, 0]
            availableWidth: rows.width
        }
        FirstThatFits {
            id: stepsFit
            idealWidths: [stepStrip.rowIdealWidth, 0]
            availableWidth: rows.width
        }
        FirstThatFits {
            id: actionsFit
            idealWidths: [openProject.implicitWidth + 10 + showLibrary.implicitWidth, 0]
            availableWidth: rows.width
        }

        WorkspaceReadoutStrip {
            id: readoutStrip
            objectName: "readouts"
            width: rows.width
            axis: readoutsFit.chosenIndex === 0 ? ShellStripAxis.Horizontal : ShellStripAxis.Vertical
            entries: card.readouts
        }
        WorkflowStepStrip {
            id: stepStrip
            objectName: "steps"
            width: rows.width
            axis: stepsFit.chosenIndex === 0 ? ShellStripAxis.Horizontal : ShellStripAxis.Vertical
            steps: card.steps
        }
        GridLayout {
            objectName: actionsFit.chosenIndex === 0 ? "actionsRow" : "actionsColumn"
            columns: actionsFit.chosenIndex === 0 ? 2 : 1
            columnSpacing: 10
            rowSpacing: 10

            ShellActionButton {
                id: openProject
                objectName: "openProjectButton"
                title: "Open Project"
                iconName: "folder"
                tone: StudioButtonTone.Cool
                enabled: card.host.canOpenProject
                onClicked: card.host.chooseProjectToOpen()
            }
            ShellActionButton {
                id: showLibrary
                objectName: "showLibraryButton"
                title: "Show Library"
                iconName: "folder.badge.gearshape"
                tone: StudioButtonTone.Secondary
                onClicked: card.host.showLibrary()
            }
        }
    }
}
