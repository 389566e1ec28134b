import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// One window shortcut per editor command, carrying its current key sequence, for the window this
// stands in: the main window and the detached preview window each make one over the same
// commands. A command on Space gives way while a control of that window that takes Space (a
// button, a chip, a field) has the focus; a button or chip keeps the focus at a key only while
// its focus ring shows it, and otherwise the key finds the page and plays. A held key fires its
// shortcut at every repeat; the bridge runs a command that flips a state (play and pause) only
// at the press.
//
// Qt 6.4's qmllint resolves neither a list model's base nor Instantiator, nor a C++ base type
// across modules (gaps of the linter, not of the runtime): the shortcuts are not linted. They sit
// in an item so that their users see a type the linter knows.
Item {
    id: shortcuts

    // qmllint disable
    property EditorCommandBridge commands
    // qmllint enable
    // The focused item of the window the shortcuts belong to.
    property Item activeFocusItem
    // Whether this window may run the commands now.
    property bool available: true

    // qmllint disable
    Instantiator {
        model: shortcuts.commands
        delegate: Shortcut {
            required property int index
            required property var model
            objectName: "command " + model.title
            sequence: model.sequence
            enabled: shortcuts.available && model.commandEnabled
                     && !(model.sequence === "Space" && ControlKeys.takesSpace(shortcuts.activeFocusItem))
            context: Qt.WindowShortcut
            onActivated: shortcuts.commands.run(index)
        }
    }
    // qmllint enable
}
