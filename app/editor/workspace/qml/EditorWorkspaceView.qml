import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zividadaz.Design
import Zividadaz.Editor
import Zividadaz.Shortcuts

// The editor tab: the toolbar above the preview column and the inspector column, side by side
// from 1180 points of window width with a drag handle between them, stacked below that. Every
// input comes from the creator; the view's own state (inspector width, flags) lives in
// `viewState`, which stays when the creator hands over another workspace. The creator's actions
// are signals; `previewMaximizedChangeRequested` writes the creator's maximised flag. The
// keyboard commands work while the view is visible.
Item {
    id: view

    required property bool reduceMotion
    required property EditorWorkspaceModel workspace
    required property ShortcutManager shortcutManager
    required property bool canExport
    required property bool isExporting
    required property bool isBusy
    required property bool isPreviewMaximized
    required property bool isPreviewUndocked
    // The height the creator leaves the view in its window, below its own bars: the inspector
    // column fills what of it the toolbar leaves. The window's content height unless told.
    property real availableHeight: viewState.hostHeight
    // The inspector column's content: the module picker with the selected module's view, unless
    // the creator gives another.
    // Qt 6.4's qmllint takes the view's id inside the component for an unqualified name (a gap of
    // the linter, not of the runtime).
    // qmllint disable unqualified
    property Component inspector: Component {
        InspectorSection {
            objectName: "inspectorSection"
            workspace: view.workspace
            viewState: view.viewState
            reduceMotion: view.reduceMotion
        }
    }
    // qmllint enable unqualified

    signal openProjectRequested()
    signal saveProjectRequested()
    signal openShortcutSettingsRequested()
    signal exportRequested()
    signal cancelExportRequested()
    signal previewMaximizedChangeRequested(bool maximized)
    signal togglePreviewUndockedRequested()
    signal focusUndockedPreviewRequested()

    readonly property EditorViewState viewState: EditorViewState {
        workspace: view.workspace
        hostWindow: view.Window.window
        reduceMotion: view.reduceMotion
        isPreviewMaximized: view.isPreviewMaximized
        isPreviewUndocked: view.isPreviewUndocked
        // The maximised canvas ends where the transport still fits above the view's foot.
        canvasRoom: view.availableHeight - toolbarInset.height - shell.spacing - previewSection.heightAroundCanvas
        onPreviewMaximizedChangeRequested: maximized => view.previewMaximizedChangeRequested(maximized)
    }

    // Qt 6.4's qmllint resolves neither a list model's base nor Instantiator, nor a C++ base
    // type across modules (gaps of the linter, not of the runtime): the command bridge is not
    // linted.
    // qmllint disable
    readonly property EditorCommandBridge commandBridge: EditorCommandBridge {
        viewState: view.viewState
        keys: commandKeys
        canExport: view.canExport
        isExporting: view.isExporting
        isBusy: view.isBusy
        active: view.visible || view.isPreviewUndocked
        onOpenProjectRequested: view.openProjectRequested()
        onSaveProjectRequested: view.saveProjectRequested()
        onExportRequested: view.exportRequested()
        onTogglePreviewUndockedRequested: view.togglePreviewUndockedRequested()
    }

    readonly property bool isShortcutReferencePresented: viewState.isShortcutReferencePresented
    onIsShortcutReferencePresentedChanged: {
        if (!isShortcutReferencePresented) {
            shortcutReference.close();
            return;
        }
        // Over the window it was asked from: the detached preview's keys ask from its window, which
        // may fill the screen over this one.
        const asking = viewState.shortcutReferenceWindow;
        shortcutReference.parent = asking && asking !== view.Window.window ? asking.contentItem : view.Overlay.overlay;
        shortcutReference.open();
    }

    function togglePreviewMaximized() {
        viewState.togglePreviewMaximized();
    }

    implicitWidth: viewState.hostWidth
    implicitHeight: shell.implicitHeight

    ShortcutManagerCommandKeys {
        id: commandKeys
        manager: view.shortcutManager
    }

    // The editor tab's shortcuts fire only while it is shown; the detached preview window runs the
    // same commands from its own shortcuts.
    EditorCommandShortcuts {
        commands: view.commandBridge
        activeFocusItem: view.Window.activeFocusItem
        available: view.visible
    }
    // qmllint enable

    Column {
        id: shell
        width: view.width
        spacing: 10

        StudioInset {
            id: toolbarInset
            objectName: "toolbarInset"
            width: parent.width
            cornerRadius: 14
            leftPadding: 10
            rightPadding: 10
            topPadding: 10
            bottomPadding: 10

            EditorToolbar {
                objectName: "toolbar"
                width: toolbarInset.availableWidth
                workspace: view.workspace
                viewState: view.viewState
                canExport: view.canExport
                isExporting: view.isExporting
                isBusy: view.isBusy
                onOpenProjectRequested: view.openProjectRequested()
                onSaveProjectRequested: view.saveProjectRequested()
                onExportRequested: view.exportRequested()
                onCancelExportRequested: view.cancelExportRequested()
            }
        }

        Item {
            id: columns
            objectName: "columns"
            readonly property bool sideBySide: view.viewState.isSideBySide
            // Stacked, the inspector stands at its natural width but never wider than the shell,
            // which may be narrower than the window (the creator's margins and scroll bar).
            readonly property real inspectorWidth: sideBySide ? view.viewState.inspectorWidth
                                                              : Math.min(inspectorColumn.implicitWidth, width)
            // The inspector takes the full height it has: the view's below the toolbar, side by
            // side at least the preview column's. Never less than the column needs, and never
            // as tall as a module: the module scrolls inside it.
            readonly property real heightBelowToolbar: view.availableHeight - toolbarInset.height - shell.spacing
            readonly property real inspectorHeight: Math.max(inspectorColumn.leastHeight, heightBelowToolbar,
                                                             sideBySide ? previewSection.height : 0)

            width: parent.width
            height: sideBySide ? Math.max(previewSection.height, inspectorColumn.height)
                               : previewSection.height + 10 + inspectorColumn.height

            EditorPreviewSection {
                id: previewSection
                objectName: "previewSection"
                width: columns.sideBySide ? columns.width - view.viewState.handleWidth - columns.inspectorWidth
                                          : columns.width
                workspace: view.workspace
                viewState: view.viewState
                onTogglePreviewUndockedRequested: view.togglePreviewUndockedRequested()
                onFocusUndockedPreviewRequested: view.focusUndockedPreviewRequested()
            }
            InspectorResizeHandle {
                objectName: "inspectorResizeHandle"
                visible: columns.sideBySide
                x: previewSection.width
                width: view.viewState.handleWidth
                height: columns.height
                viewState: view.viewState
            }
            Item {
                id: inspectorColumn
                objectName: "inspectorColumn"
                x: columns.sideBySide ? previewSection.width + view.viewState.handleWidth : 0
                y: columns.sideBySide ? 0 : previewSection.height + 10
                width: columns.inspectorWidth
                readonly property Item content: inspectorLoader.item as Item
                readonly property real leastHeight: content ? content.implicitHeight : 0
                implicitWidth: content ? content.implicitWidth : view.viewState.defaultInspectorWidth
                height: columns.inspectorHeight

                Loader {
                    id: inspectorLoader
                    width: parent.width
                    height: parent.height
                    sourceComponent: view.inspector
                }
            }
        }
    }

    Popup {
        id: shortcutReference
        objectName: "shortcutReferencePopup"
        parent: Overlay.overlay
        modal: true
        // Focused when open, so Escape reaches it and closes it.
        focus: true
        anchors.centerIn: parent
        padding: 0
        onClosed: view.viewState.isShortcutReferencePresented = false

        ShortcutReferenceSheet {
            objectName: "shortcutReferenceSheet"
            implicitWidth: 620
            implicitHeight: 620
            manager: view.shortcutManager
            offersSettings: true
            onDismissRequested: shortcutReference.close()
            onOpenSettingsRequested: view.openShortcutSettingsRequested()
        }
    }
}
