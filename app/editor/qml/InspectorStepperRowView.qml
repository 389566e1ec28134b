import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The compact stepper over one stepper row of a module's presenter: the row gives the texts, the
// range, the step, the presets and the value text, and takes the one write. Shown only while the
// row is present.
InspectorCompactStepper {
    id: view

    required property InspectorStepperRow row

    objectName: row.title
    width: parent ? parent.width : implicitWidth
    visible: row.present
    title: row.title
    subtitle: row.subtitle
    value: row.value
    from: row.from
    to: row.to
    step: row.step
    presets: row.presets
    tone: StudioBadgeTone.Accent
    format: shown => view.row.text(shown)
    onValueEdited: edited => view.row.edit(edited)
}
