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
    // with it, the others in the frames after.
    readonly property var advancedRows: [rows.size, rows.body, rows.smoothing, rows.shakeCleanup, rows.typeHold,
        rows.cursorType, rows.manualGlyph, rows.hideDuringFocus, rows.endBehavior, rows.loopWindow, rows.idleDelay,
        rows.fadeDuration, rows.highlightDuration, rows.highlightIntensity, rows.trailLength, rows.trailIntensity]
    // The least heights of the parts: as the module is made, the group decides which rows it
    // builds before the texts and grids above it are laid out (their heights are still 0), so each
    // part counts at least what it must be. A chip is at least 38 high, a chip grid as many chip
    // lines as its chips fill, a stepper's header or a switch row at least 40, a module header at
    // least 36.
    readonly property real leastChipHeight: 38
    readonly property real leastRowHeight: 40
    readonly property real leastHeaderHeight: 36

    function leastGridHeight(count: int, columns: int): real {
        if (count <= 0)
            return 0;
        const lines = Math.ceil(count / Math.max(1, columns));
        return lines * module.leastChipHeight + (lines - 1) * 6;
    }
    // Per row of the presenter: its chips, read once (a list crosses into the script engine whole
    // at every read): a choice row's options as a positive count, a stepper's presets as a
    // negative one.
    function chipCountOf(row: var): int {
        if (row.options !== undefined)
            return row.options.length;
        return row.presets !== undefined ? -row.presets.length : 0;
    }
    readonly property var advancedChipCounts: advancedRows.map(row => module.chipCountOf(row))
    readonly property int highlightChipCount: chipCountOf(rows.clickHighlight)
    readonly property int trailChipCount: chipCountOf(rows.trail)

    // A row of the presenter with `chips` (chipCountOf) at `width`: a choice row is its caption over
    // its chips, a stepper its header over its preset chips, if any. Unknown width: one line of
    // chips.
    function leastPresenterRowHeight(chips: int, width: real): real {
        if (chips > 0) {
            const columns = width > 0 ? InspectorChipGrid.choiceColumnCount(width, chips) : chips;
            return 10 + 6 + module.leastGridHeight(chips, columns);
        }
        if (chips < 0) {
            const columns = width > 0 ? CompactStepperRules.presetColumnCount(width) : -chips;
            return module.leastRowHeight + 8 + module.leastGridHeight(-chips, columns);
        }
        return module.leastRowHeight;
    }
    function leastChildHeight(child: Item): real {
        if (child === header)
            return module.leastHeaderHeight;
        if (child === looks)
            return module.leastGridHeight(looks.count, module.width > 0 ? InspectorChipGrid.lookColumnCount(module.width, looks.count, looks.widestChip) : looks.count);
        if (child === highlightRow)
            return module.leastPresenterRowHeight(module.highlightChipCount, module.width);
        if (child === trailRow)
            return module.leastPresenterRowHeight(module.trailChipCount, module.width);
        return child === hideWhenIdleRow || child === notice ? module.leastRowHeight : 0;
    }

    // The least distance from the module's top to the advanced group's first row: the items above,
    // each at its height now or its least height, then the group's header.
    function advancedContentTop(): real {
        let top = 0;
        for (let i = 0; i < module.children.length; ++i) {
            const child = module.children[i];
            if (child === advanced)
                break;
            if (child.visible)
                top += Math.max(child.implicitHeight, module.leastChildHeight(child)) + module.spacing;
        }
        return top + advanced.headerHeight + InspectorCompactMetrics.disclosureSpacing + advanced.panelPadding;
    }
    // Which rows wait for the frames after, decided for all rows at once as the first of them is
    // built and kept: an edit (which republishes every row) decides nothing, and the texts above
    // settling only make the rows lie lower (a row built at once stays built). Opening the group
    // again decides afresh.
    property var advancedDeferrals: []

    function defersAdvancedRow(index: int): bool {
        const kept = module.advancedDeferrals;
        if (kept.length === 0) {
            // Filled in place: the rows' bindings read the list, and a new one would wake them all.
            let offset = module.advancedContentTop();
            const width = module.width - 2 * advanced.panelPadding;
            for (let i = 0; i < module.advancedRows.length; ++i) {
                kept.push(!InspectorViewport.mayShow(module, offset));
                if (module.advancedRows[i].present)
                    offset += module.leastPresenterRowHeight(module.advancedChipCounts[i], width) + module.spacing;
            }
        }
        return kept[index];
    }
    // Whether the frame after the module was made, or after the group was opened, has begun. The
    // rows that wait start being built then: started earlier, their building would take the turns
    // of the event loop that come before that frame.
    property alias shown: firstFrame.begun

    ModuleFirstFrame {
        id: firstFrame
        view: module
    }

    CursorInspectorRows {
        id: rows
        workspace: module.workspace
    }

    InspectorModuleHeader {
        id: header
        title: "Cursor"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        id: looks
        objectName: "looks"
        workspace: module.workspace
        moduleName: "Cursor"
    }
    // Built only while shown: most recordings draw their own cursor.
    Loader {
        id: notice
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
        id: hideWhenIdleRow
        row: rows.hideWhenIdle
    }
    InspectorChoiceRowView {
        id: highlightRow
        row: rows.clickHighlight
    }
    InspectorChoiceRowView {
        id: trailRow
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
        onToggleRequested: {
            module.advancedDeferrals = [];
            module.shown = false;
            module.viewState.isCursorAdvancedExpanded = !module.viewState.isCursorAdvancedExpanded;
        }

        // Qt 6.4's qmllint does not see the document's ids inside an inline component (a gap of
        // the linter, not of the runtime).
        // qmllint disable unqualified
        content: Component {
            Column {
                spacing: 10

                InspectorStepperRowView { row: rows.size; deferred: module.defersAdvancedRow(0); waiting: !module.shown }
                InspectorChoiceRowView { row: rows.body; deferred: module.defersAdvancedRow(1); waiting: !module.shown }
                InspectorChoiceRowView { row: rows.smoothing; deferred: module.defersAdvancedRow(2); waiting: !module.shown }
                InspectorStepperRowView { row: rows.shakeCleanup; deferred: module.defersAdvancedRow(3); waiting: !module.shown }
                InspectorStepperRowView { row: rows.typeHold; deferred: module.defersAdvancedRow(4); waiting: !module.shown }
                InspectorChoiceRowView { row: rows.cursorType; deferred: module.defersAdvancedRow(5); waiting: !module.shown }
                InspectorChoiceRowView { row: rows.manualGlyph; deferred: module.defersAdvancedRow(6); waiting: !module.shown }
                InspectorToggleRowView { row: rows.hideDuringFocus; deferred: module.defersAdvancedRow(7); waiting: !module.shown }
                InspectorChoiceRowView { row: rows.endBehavior; deferred: module.defersAdvancedRow(8); waiting: !module.shown }
                InspectorStepperRowView { row: rows.loopWindow; deferred: module.defersAdvancedRow(9); waiting: !module.shown }
                InspectorStepperRowView { row: rows.idleDelay; deferred: module.defersAdvancedRow(10); waiting: !module.shown }
                InspectorStepperRowView { row: rows.fadeDuration; deferred: module.defersAdvancedRow(11); waiting: !module.shown }
                InspectorStepperRowView { row: rows.highlightDuration; deferred: module.defersAdvancedRow(12); waiting: !module.shown }
                InspectorStepperRowView { row: rows.highlightIntensity; deferred: module.defersAdvancedRow(13); waiting: !module.shown }
                InspectorStepperRowView { row: rows.trailLength; deferred: module.defersAdvancedRow(14); waiting: !module.shown }
                InspectorStepperRowView { row: rows.trailIntensity; deferred: module.defersAdvancedRow(15); waiting: !module.shown }
            }
        }
        // qmllint enable unqualified
    }
}
