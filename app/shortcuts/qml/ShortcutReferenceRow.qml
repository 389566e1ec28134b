import QtQuick
import Zividadaz.Design
import Zividadaz.Shortcuts

// A line of the reference sheet: a command or reserved shortcut and its binding as plain text.
ShortcutListRow {
    id: row

    property string binding: ""

    StudioText {
        objectName: "binding"
        text: row.binding
        font: Typography.monospacedFont(11.5, Font.DemiBold)
        color: RivudadiRudozi.primaryText
    }
}
