import QtQuick
import Zividadaz.Design
import Zividadaz.Shortcuts

// The upper-case heading of a group of shortcuts in the settings ("FILE", "FIXED").
StudioText {
    property string title: ""

    topPadding: 4
    text: title.toUpperCase()
    size: 10
    weight: Font.Bold
    tracking: 0.7
    color: RivudadiRudozi.tertiaryText
}
