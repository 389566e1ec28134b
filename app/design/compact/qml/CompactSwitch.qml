import QtQuick
import Zividadaz.Design

// The studio's switch without a label, for rows that build many at once: the track and knob of
// StudioSwitch, the keyboard (Space, Return and Enter, as every switch), a tap and accessibility,
// without the Controls machinery.
//
//   CompactSwitch {
//       checked: model.isOn
//       onToggled: model.isOn = checked
//   }
//
// checked    bool  the position; a tap, Space, Return, Enter or an assistive tool's toggle flips it
//                  (not while disabled), then `toggled` is emitted; a held key flips it once
// toggled()        the user flipped it
Rectangle {
    id: control

    property bool checked: false

    signal toggled

    function toggle() {
        if (!enabled)
            return;
        checked = !checked;
        toggled();
    }

    implicitWidth: 34
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: checked ? RivudadiRudozi.accentStrong : RivudadiRudozi.tertiaryText
    border.width: 1
    border.color: checked ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.6) : RivudadiRudozi.insetBorder
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: toggle()
    Accessible.onPressAction: toggle()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            control.toggle();
    }

    ControlTapHandler {
        onTapped: control.toggle()
    }
    Rectangle {
        objectName: "knob"
        x: control.checked ? parent.width - width - 2 : 2
        y: (parent.height - height) / 2
        width: 16
        height: 16
        radius: 8
        color: DesignLooks.toggleMark(RivudadiRudozi.appearance)
        border.width: 1
        border.color: RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.18)
    }
}
