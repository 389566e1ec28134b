import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// A switch in the studio's colours: a rounded track, accent while on and mid-grey (the tertiary
// text colour, at least 3:1 against every panel) while off, with a knob in the toggle mark (at
// least 3:1 on either track) at the end it points to. Everything else is the Controls switch: its
// text, hover, keys and accessibility.
//
//   StudioSwitch {
//       checked: model.isOn
//       onToggled: model.isOn = checked
//   }
Switch {
    id: control

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    padding: 0

    indicator: Rectangle {
        objectName: "track"
        x: control.text ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 34
        implicitHeight: 20
        radius: height / 2
        color: control.checked ? RivudadiRudozi.accentStrong : RivudadiRudozi.tertiaryText
        border.width: 1
        border.color: control.checked ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.6)
                                      : RivudadiRudozi.insetBorder
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            objectName: "knob"
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: DesignLooks.toggleMark(RivudadiRudozi.appearance)
            border.width: 1
            border.color: RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.18)
        }
    }
}
