import QtQuick
import Zividadaz.Editor

// The compact toggle row over one switch row of a module's presenter; a disabled row shows the
// stored value dimmed. Built only while the row is present.
Loader {
    id: view

    required property InspectorToggleRow row
    // Built in the frames after the module instead of with it (a row below the window's edge):
    // not before `waiting` turns false, then asynchronously.
    property bool deferred: false
    property bool waiting: false

    width: parent ? parent.width : 0
    visible: row.present
    active: row.present && !(deferred && waiting)
    asynchronous: deferred
    // Qt 6.4's qmllint does not see the document's ids inside an inline component (a gap of the
    // linter, not of the runtime).
    // qmllint disable unqualified
    sourceComponent: CompactToggleRow {
        objectName: view.row.title
        title: view.row.title
        subtitle: view.row.subtitle
        isOn: view.row.on
        disabled: view.row.disabled
        onToggled: on => view.row.toggle(on)
    }
    // qmllint enable unqualified
}
