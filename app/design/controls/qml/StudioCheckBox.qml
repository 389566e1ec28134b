import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// A check box in the studio's colours: an inset square, filled with the accent and a check mark
// while checked; the label in the secondary text colour. Everything else is the Controls check
// box: its text, hover, keys and accessibility.
CheckBox {
    id: control

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    palette.windowText: RivudadiRudozi.secondaryText

    indicator: Rectangle {
        objectName: "box"
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: control.checked ? RivudadiRudozi.accentStrong : RivudadiRudozi.insetBackground
        border.width: 1
        border.color: control.checked ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.6)
                                      : RivudadiRudozi.insetBorder
        opacity: control.enabled ? 1 : 0.5

        SymbolIcon {
            anchors.centerIn: parent
            visible: control.checked
            name: "checkmark"
            size: 9
            color: "white"
        }
    }
}
