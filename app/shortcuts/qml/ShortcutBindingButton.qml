import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shortcuts

// A command's binding on a rounded chip; clicked, the command waits for its new keys and the
// chip turns to the accent and reads "Press Keys".
T.Button {
    id: button

    property string commandTitle: ""
    property string bindingLabel: ""
    property bool capturing: false

    readonly property color fill: capturing ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.14)
                                            : RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.58)

    text: capturing ? "Press Keys" : bindingLabel
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    // A click must not take the keyboard focus away from where the user works. (Qt 6.4's qmllint
    // does not know the focus policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    Accessible.role: Accessible.Button
    Accessible.name: "Shortcut for " + commandTitle
    Accessible.description: capturing ? "Press the new shortcut keys now." : "Click to change the shortcut."

    contentItem: Text {
        objectName: "label"
        text: button.text
        textFormat: Text.PlainText
        font: Typography.monospacedFont(11.5, Font.DemiBold)
        color: button.capturing ? RivudadiRudozi.accentStrong : RivudadiRudozi.primaryText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: ChromeShape {
        objectName: "chip"
        radius: 10
        fillFirst: button.fill
        fillSecond: button.fill
        borderColor: button.capturing ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.9)
                                      : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.5)
    }
}
