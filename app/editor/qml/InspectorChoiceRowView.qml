import QtQuick
import Zividadaz.Editor

// The compact choice chips over one choice row of a module's presenter: a tap writes the chip's
// case through the row, also when it is the selected one. Shown only while the row is present.
CompactChoiceChips {
    id: view

    required property InspectorChoiceRow row

    objectName: row.title
    visible: row.present
    title: row.title
    options: row.options
    selectedKey: row.selectedKey
    onChosen: key => view.row.choose(key)
}
