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

    // The advanced group's rows in order. One the window may show as the module is made is built
    // with it, the others in the frames after; a row lies at least `leastRowPitch` below the
    // present row before it.
    readonly property var advancedRows: [rows.size, rows.body, rows.smoothing, rows.shakeCleanup, rows.typeHold,
        rows.cursorType, rows.manualGlyph, rows.hideDuringFocus, rows.endBehavior, rows.loopWindow, rows.idleDelay,
        rows.fadeDuration, rows.highlightDuration, rows.highlightIntensity, rows.trailLength, rows.trailIntensity]
    readonly property real leastRowPitch: 40 + spacing

    // The least distance from the module's top to the advanced group's first row: the items above
    // at their heights now (one not built yet counts nothing), then the group's header.
    function advancedContentTop(): real {
        let top = 0;
        for (let i = 0; i < module.children.length; ++i) {
            const child = module.children[i];
            if (child === advanced)
                break;
            if (child.visible)
                top += child.implicitHeight + module.spacing;
        }
        return top + advanced.headerHeight + InspectorCompactMetrics.disclosureSpacing + advanced.panelPadding;
    }
    function defersAdvancedRow(index: int): bool {
        let offset = module.advancedContentTop();
        for (let i = 0; i < index; ++i) {
            if (module.advancedRows[i].present)
                offset += module.leastRowPitch;
        }
        return !InspectorViewport.mayShow(module, offset);
    }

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
    // Built only while shown: most recordings draw their own cursor.
    Loader {
        width: parent.width
        visible: rows.showsNotice
        active: rows.showsNotice
        sourceComponent: InspectorCompactUtilityRow {
            objectName: "nativeCursorNotice"
            title: "Native cursor detected"
            subtitle: "Cursor type and idle-hide controls stay unavailable, but size, highlights, and trails still apply."
            icon: "info.circle"
            tone: StudioBadgeTone.Warning
        }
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
        id: advanced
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

                InspectorStepperRowView { row: rows.size; deferred: module.defersAdvancedRow(0) }
                InspectorChoiceRowView { row: rows.body; deferred: module.defersAdvancedRow(1) }
                InspectorChoiceRowView { row: rows.smoothing; deferred: module.defersAdvancedRow(2) }
                InspectorStepperRowView { row: rows.shakeCleanup; deferred: module.defersAdvancedRow(3) }
                InspectorStepperRowView { row: rows.typeHold; deferred: module.defersAdvancedRow(4) }
                InspectorChoiceRowView { row: rows.cursorType; deferred: module.defersAdvancedRow(5) }
                InspectorChoiceRowView { row: rows.manualGlyph; deferred: module.defersAdvancedRow(6) }
                InspectorToggleRowView { row: rows.hideDuringFocus; deferred: module.defersAdvancedRow(7) }
                InspectorChoiceRowView { row: rows.endBehavior; deferred: module.defersAdvancedRow(8) }
                InspectorStepperRowView { row: rows.loopWindow; deferred: module.defersAdvancedRow(9) }
                InspectorStepperRowView { row: rows.idleDelay; deferred: module.defersAdvancedRow(10) }
                InspectorStepperRowView { row: rows.fadeDuration; deferred: module.defersAdvancedRow(11) }
                InspectorStepperRowView { row: rows.highlightDuration; deferred: module.defersAdvancedRow(12) }
                InspectorStepperRowView { row: rows.highlightIntensity; deferred: module.defersAdvancedRow(13) }
                InspectorStepperRowView { row: rows.trailLength; deferred: module.defersAdvancedRow(14) }
                InspectorStepperRowView { row: rows.trailIntensity; deferred: module.defersAdvancedRow(15) }
            }
        }
        // qmllint enable unqualified
    }
}
