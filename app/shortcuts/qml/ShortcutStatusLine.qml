import QtQuick
import Zividadaz.Design

// The outcome of a shortcut change ("Swapped Redo with Undo."), shown where the change was made;
// nothing while it has no text. `shown` tells when it takes a new text.
StudioText {
    signal shown()

    topPadding: 4
    bottomPadding: 4
    visible: text !== ""
    size: 11
    weight: Font.Medium
    color: RivudadiRudozi.secondaryText
    wrapMode: Text.Wrap
    onTextChanged: if (text !== "") shown()
}
