import QtQuick
import Zividadaz.Editor

// The compact choice chips over one choice row of a module's presenter: a tap writes the chip's
// case through the row, also when it is the selected one. Built only while the row is present.
Loader {
    id: view

    required property InspectorChoiceRow row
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
    sourceComponent: CompactChoiceChips {
        objectName: view.row.title
        title: view.row.title
        options: view.row.options
        selectedKey: view.row.selectedKey
        onChosen: key => view.row.choose(key)
    }
    // qmllint enable unqualified
}
