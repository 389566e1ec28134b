import QtQuick
import Zividadaz

// The application's reserved shortcuts, active in every window of the application. (The linter
// of Qt 6.4 does not know the shortcut context's type, a gap of the linter, not of the runtime.)
QtObject {
    id: shortcuts

    required property WindowManager windows

    readonly property list<QtObject> bindings: [
        Shortcut {
            objectName: "settingsShortcut"
            sequence: "Ctrl+,"
            // qmllint disable
            context: Qt.ApplicationShortcut
            // qmllint enable
            onActivated: shortcuts.windows.openWindow("settings-window")
        },
        Shortcut {
            sequence: "Ctrl+Q"
            // qmllint disable
            context: Qt.ApplicationShortcut
            // qmllint enable
            onActivated: shortcuts.windows.quit()
        },
        Shortcut {
            sequence: "Ctrl+W"
            // qmllint disable
            context: Qt.ApplicationShortcut
            // qmllint enable
            onActivated: shortcuts.windows.closeFocusedWindow()
        },
        Shortcut {
            sequence: "Ctrl+H"
            // qmllint disable
            context: Qt.ApplicationShortcut
            // qmllint enable
            onActivated: shortcuts.windows.hideApplication()
        },
        Shortcut {
            sequence: "Ctrl+M"
            // qmllint disable
            context: Qt.ApplicationShortcut
            // qmllint enable
            onActivated: shortcuts.windows.minimizeFocusedWindow()
        }
    ]
}
