import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Camera PiP module: the looks, which alone switch the picture on and off, then either the
// notice that it is off or the "Size and placement" group. The group keeps its open state while
// it is hidden.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    CameraPiPInspectorRows {
        id: rows
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Camera PiP"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "looks"
        workspace: module.workspace
        moduleName: "Camera PiP"
    }
    InspectorCompactUtilityRow {
        objectName: "cameraOffNotice"
        width: parent.width
        visible: rows.showsNotice
        title: "Camera PiP is off"
        subtitle: "Choose Presenter, Circle, or Adaptive above to reveal placement controls."
        icon: "video.slash"
        tone: StudioBadgeTone.Neutral
    }
    // The group is built only while the camera is on; its open state is the view state's, so it
    // comes back as it was left.
    Loader {
        width: parent.width
        visible: !rows.showsNotice
        active: !rows.showsNotice

        // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: InspectorCompactDisclosure {
            objectName: "advanced"
            title: "Size and placement"
            subtitle: "Corner, shape, adaptive layout, and backdrops stay behind one compact disclosure."
            tone: StudioBadgeTone.Accent
            expanded: module.viewState.isCameraAdvancedExpanded
            onToggleRequested: module.viewState.isCameraAdvancedExpanded = !module.viewState.isCameraAdvancedExpanded

            content: Component {
                Column {
                    spacing: 10

                    InspectorChoiceRowView { row: rows.corner }
                    InspectorChoiceRowView { row: rows.shape }
                    InspectorChoiceRowView { row: rows.layout }
                    InspectorStepperRowView { row: rows.width }
                    InspectorStepperRowView { row: rows.margin }
                    InspectorStepperRowView { row: rows.focusReaction }
                    InspectorChoiceRowView { row: rows.backdrop }
                }
            }
        }
        // qmllint enable unqualified
    }
}
