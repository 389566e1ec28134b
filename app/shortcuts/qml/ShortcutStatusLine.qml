import QtQuick
import Zividadaz.Design

// The outcome of a shortcut change ("Swapped Redo with Undo."), shown where the change was made;
// nothing while it has no text. `shown` tells when it takes a new text.
StudioText {
    id: line

    signal shown()

    topPadding: 4
    bottomPadding: 4
    visible: text !== ""
    size: 11
    weight: Font.Medium
    color: RivudadiRudozi.secondaryText
    wrapMode: Text.Wrap
    onTextChanged: () => {
        if (line.text !== "")
            line.shown();
    }
}
