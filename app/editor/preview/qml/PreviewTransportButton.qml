import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// The transport bar's square symbol button, larger and accent-filled when prominent. It has no
// hover or pressed look of its own; disabled it fades to 0.4.
T.Button {
    id: control

    property string symbol: ""
    property string accessibilityLabel: ""
    property string tooltip: ""
    property bool isProminent: false

    readonly property real side: isProminent ? 34 : 26

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    implicitWidth: side
    implicitHeight: side
    padding: 0
    opacity: enabled ? 1 : 0.4

    Accessible.role: Accessible.Button
    Accessible.name: accessibilityLabel !== "" ? accessibilityLabel : (tooltip !== "" ? tooltip : symbol)

    contentItem: Item {
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            name: control.symbol
            size: control.isProminent ? 15 : 11.5
            color: control.isProminent ? Qt.rgba(0, 0, 0, 0.82) : RivudadiRudozi.primaryText
            Accessible.ignored: true
        }
    }

    background: ChromeShape {
        objectName: "chrome"
        radius: control.isProminent ? 11 : 9
        fillFirst: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.accent, 0.96)
                                       : RivudadiRudozi.insetBackground
        fillSecond: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.hex("#F5E6C6"), 0.98)
                                        : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.88)
        borderColor: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.accent, 0.42)
                                         : RivudadiRudozi.insetBorder
        borderWidth: 1
    }

    StudioHelp {
        text: control.tooltip
    }
}
