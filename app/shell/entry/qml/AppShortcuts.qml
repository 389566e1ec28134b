import QtQuick
import Zividadaz

// The application's reserved shortcuts, active in every window of the application.
QtObject {
    id: shortcuts

    required property WindowManager windows

    readonly property list<QtObject> bindings: [
        Shortcut {
            objectName: "settingsShortcut"
            sequence: "Ctrl+,"
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.windows.openWindow("settings-window")
        },
        Shortcut {
            sequence: "Ctrl+Q"
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.windows.quit()
        },
        Shortcut {
            sequence: "Ctrl+W"
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.windows.closeFocusedWindow()
        },
        Shortcut {
            sequence: "Ctrl+H"
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.windows.hideApplication()
        },
        Shortcut {
            sequence: "Ctrl+M"
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.windows.minimizeFocusedWindow()
        }
    ]
}
