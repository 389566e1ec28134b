import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Motion Blur module: the four blur looks and, in the "Fine tune" group, the raw intensity.
// The inspector column also shows it for a module name it does not know.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    MotionBlurInspectorRows {
        id: rows
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Motion Blur"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "looks"
        workspace: module.workspace
        moduleName: "Motion Blur"
    }
    InspectorCompactDisclosure {
        objectName: "advanced"
        width: parent.width
        title: "Fine tune"
        subtitle: "Use raw intensity only when the preset row still misses the feel."
        tone: StudioBadgeTone.Accent
        expanded: module.viewState.isMotionBlurAdvancedExpanded
        onToggleRequested: module.viewState.isMotionBlurAdvancedExpanded = !module.viewState.isMotionBlurAdvancedExpanded

        // Qt 6.4's qmllint does not see the document's ids inside an inline component (a gap of
        // the linter, not of the runtime).
        // qmllint disable unqualified
        content: Component {
            Column {
                InspectorStepperRowView { row: rows.intensity }
            }
        }
        // qmllint enable unqualified
    }
}
