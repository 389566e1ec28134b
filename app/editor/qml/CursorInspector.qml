import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Cursor module: the looks, the native cursor notice, the idle switch, the highlight and trail
// chips, and the advanced group. Which rows exist, their values and their writes are the
// presenter's (CursorInspectorRows).
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    CursorInspectorRows {
        id: rows
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Cursor"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "looks"
        workspace: module.workspace
        moduleName: "Cursor"
    }
    InspectorCompactUtilityRow {
        objectName: "nativeCursorNotice"
        width: parent.width
        visible: rows.showsNotice
        title: "Native cursor detected"
        subtitle: "Cursor type and idle-hide controls stay unavailable, but size, highlights, and trails still apply."
        icon: "info.circle"
        tone: StudioBadgeTone.Warning
    }
    InspectorToggleRowView {
        row: rows.hideWhenIdle
    }
    InspectorChoiceRowView {
        row: rows.clickHighlight
    }
    InspectorChoiceRowView {
        row: rows.trail
    }
    InspectorCompactDisclosure {
        objectName: "advanced"
        width: parent.width
        title: "Advanced cursor controls"
        subtitle: "Body styling plus the numeric timing behind idle, highlight, and trail behavior."
        tone: StudioBadgeTone.Accent
        expanded: module.viewState.isCursorAdvancedExpanded
        onToggleRequested: module.viewState.isCursorAdvancedExpanded = !module.viewState.isCursorAdvancedExpanded

        // Qt 6.4's qmllint does not see the document's ids inside an inline component (a gap of
        // the linter, not of the runtime).
        // qmllint disable unqualified
        content: Component {
            Column {
                spacing: 10

                InspectorStepperRowView { row: rows.size }
                InspectorChoiceRowView { row: rows.body }
                InspectorChoiceRowView { row: rows.smoothing }
                InspectorStepperRowView { row: rows.shakeCleanup }
                InspectorStepperRowView { row: rows.typeHold }
                InspectorChoiceRowView { row: rows.cursorType }
                InspectorChoiceRowView { row: rows.manualGlyph }
                InspectorToggleRowView { row: rows.hideDuringFocus }
                InspectorChoiceRowView { row: rows.endBehavior }
                InspectorStepperRowView { row: rows.loopWindow }
                InspectorStepperRowView { row: rows.idleDelay }
                InspectorStepperRowView { row: rows.fadeDuration }
                InspectorStepperRowView { row: rows.highlightDuration }
                InspectorStepperRowView { row: rows.highlightIntensity }
                InspectorStepperRowView { row: rows.trailLength }
                InspectorStepperRowView { row: rows.trailIntensity }
            }
        }
        // qmllint enable unqualified
    }
}
