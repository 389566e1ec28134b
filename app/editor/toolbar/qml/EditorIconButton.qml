import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// The editor's square symbol button, in a regular or a prominent look. The whole square is its
// hit area. Disabled (itself or inside a disabled container) it is drawn at 0.4 and does not
// react. Its accessibility label is the tooltip, else the symbol's name; without a tooltip it
// has no hover help.
T.Button {
    id: control

    // An SF Symbol name of our icon set; T.Button keeps `icon` for itself.
    property string symbol: ""
    property var tooltip
    property bool isProminent: false
    // The side its hover help prefers (TooltipController.Above or Below).
    property alias tooltipSide: help.preferredSide

    readonly property bool hasTooltip: tooltip !== undefined && tooltip !== null && tooltip !== ""

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    implicitWidth: isProminent ? 34 : 28
    implicitHeight: implicitWidth
    padding: 0
    opacity: enabled ? 1 : 0.4

    Accessible.role: Accessible.Button
    Accessible.name: hasTooltip ? control.tooltip : control.symbol

    contentItem: Item {
        SymbolIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            name: control.symbol
            size: control.isProminent ? 14 : 11.5
            color: control.isProminent ? Qt.rgba(0, 0, 0, 0.82) : RivudadiRudozi.primaryText
            Accessible.ignored: true
        }
    }

    background: ChromeShape {
        objectName: "chrome"
        radius: control.isProminent ? 11 : 9
        fillFirst: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.92)
                                       : RivudadiRudozi.insetBackground
        fillSecond: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentCool, 0.98)
                                        : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.88)
        borderColor: control.isProminent ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.36)
                                         : RivudadiRudozi.insetBorder
        borderWidth: 1
    }

    StudioHelp {
        id: help
        text: control.hasTooltip ? control.tooltip : undefined
    }
}
