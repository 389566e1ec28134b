import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// A check box in the studio's colours: a rounded inset square, filled with the accent and a check
// mark while checked (the toggle mark, at least 3:1 on the accent in either appearance); the label
// in the secondary text colour. Unchecked, its edge is mid-grey (the tertiary text colour, at least
// 3:1 against every panel, as the switch's track), so an empty box is seen. The focus ring's
// corners follow the box's. Everything else is the Controls check box: its text, hover, keys and
// accessibility.
CheckBox {
    id: control

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    readonly property real boxRadius: 4
    readonly property real focusRingRadius: boxRadius

    palette.windowText: RivudadiRudozi.secondaryText

    indicator: Rectangle {
        objectName: "box"
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: control.boxRadius
        color: control.checked ? RivudadiRudozi.accentStrong : RivudadiRudozi.insetBackground
        border.width: control.checked ? 1 : 1.5
        border.color: control.checked ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.6)
                                      : RivudadiRudozi.tertiaryText
        opacity: control.enabled ? 1 : 0.5

        SymbolIcon {
            objectName: "checkmark"
            anchors.centerIn: parent
            visible: control.checked
            name: "checkmark"
            size: 9
            weight: Font.Bold
            color: DesignLooks.toggleMark(RivudadiRudozi.appearance)
        }
    }
}
