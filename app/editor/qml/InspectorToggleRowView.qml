import QtQuick
import Zividadaz.Editor

// The compact toggle row over one switch row of a module's presenter. Shown only while the row is
// present; a disabled row shows the stored value dimmed.
CompactToggleRow {
    id: view

    required property InspectorToggleRow row

    objectName: row.title
    visible: row.present
    title: row.title
    subtitle: row.subtitle
    isOn: row.on
    disabled: row.disabled
    onToggled: on => view.row.toggle(on)
}
