import QtQuick
import QtQuick.Window
import Zividadaz.Editor

// The detached preview's own window. Its host hands it the workspace to show, the actions of the
// two header buttons and the editor's commands, whose keys work here as in the main window; a new
// workspace swaps the content in place.
Window {
    id: window

    property EditorWorkspaceModel workspace
    property PreviewWindowActions actions
    property EditorCommandBridge commands
    // Cleared by the host when the window closes, so the content goes while its workspace still exists.
    property bool showing: true

    objectName: "ZividadazPreviewScopeWindow"
    title: "Preview Scope"
    width: 1080
    height: 720
    minimumWidth: 900
    minimumHeight: 620

    EditorCommandShortcuts {
        commands: window.commands
        activeFocusItem: window.activeFocusItem
    }

    Loader {
        objectName: "content"
        anchors.fill: parent
        active: window.showing && window.workspace !== null
        // The loaded view reaches the window through its id, as intended; the linter of Qt 6.4
        // cannot be told so (a gap of the linter).
        // qmllint disable unqualified
        sourceComponent: DetachedPreviewScopeWindowView {
            workspace: window.workspace
            onShowEditor: {
                if (window.actions)
                    window.actions.showEditor()
            }
            onDockToEditor: {
                if (window.actions)
                    window.actions.dockToEditor()
            }
        }
        // qmllint enable unqualified
    }
}
