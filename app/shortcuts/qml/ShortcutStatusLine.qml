import QtQuick
import Zividadaz.Design

// The outcome of a shortcut change ("Swapped Redo with Undo."), shown where the change was made;
// nothing while it has no text.
StudioText {
    topPadding: 4
    bottomPadding: 4
    visible: text !== ""
    size: 11
    weight: Font.Medium
    color: RivudadiRudozi.secondaryText
    wrapMode: Text.Wrap
}
