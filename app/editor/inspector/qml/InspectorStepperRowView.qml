import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The compact stepper over one stepper row of a module's presenter: the row gives the texts, the
// range, the step, the presets and the value text, and takes the one write. Built only while the
// row is present, so an absent row costs nothing when a module is shown.
Loader {
    id: view

    required property InspectorStepperRow row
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
    sourceComponent: InspectorCompactStepper {
        objectName: view.row.title
        title: view.row.title
        subtitle: view.row.subtitle
        value: view.row.value
        from: view.row.from
        to: view.row.to
        step: view.row.step
        presets: view.row.presets
        tone: StudioBadgeTone.Accent
        format: shown => view.row.text(shown)
        onValueEdited: edited => view.row.edit(edited)
    }
    // qmllint enable unqualified
}
