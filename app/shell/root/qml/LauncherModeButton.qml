import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design

// One of the launcher's two mode buttons, as a plain button: symbol and title, tinted and filled
// with the accent while its mode is the model's. `button` is the view model's
// {title, symbol, mode, isSelected}.
T.AbstractButton {
    id: control

    property var button: ({})
    readonly property bool isSelected: button.isSelected ?? false

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    leftPadding: 11
    rightPadding: 11
    topPadding: 8
    bottomPadding: 8
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.Button
    Accessible.name: button.title ?? ""
    Accessible.description: isSelected ? "Selected" : ""

    background: ChromeShape {
        readonly property color fill: control.isSelected
                                      ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.18)
                                      : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.72)
        radius: 12
        fillFirst: fill
        fillSecond: fill
        borderColor: control.isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.4)
                                        : RivudadiRudozi.panelBorder
    }

    RowLayout {
        id: content
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        spacing: 8

        SymbolIcon {
            name: control.button.symbol ?? ""
            size: 12
            weight: Font.DemiBold
            color: control.isSelected ? RivudadiRudozi.primaryText : RivudadiRudozi.secondaryText
        }
        StudioText {
            Layout.fillWidth: true
            text: control.button.title ?? ""
            size: 11.5
            weight: Font.DemiBold
            color: control.isSelected ? RivudadiRudozi.primaryText : RivudadiRudozi.secondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
