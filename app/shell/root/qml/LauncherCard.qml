import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// A preset or recent-target card of the launcher's rails, as a plain button: a first line over
// a second one. `card` is the view model's {id, firstLine, secondLine}.
T.AbstractButton {
    id: control

    property var card: ({})

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    implicitWidth: lines.implicitWidth + leftPadding + rightPadding
    implicitHeight: lines.implicitHeight + topPadding + bottomPadding

    Accessible.role: Accessible.Button
    Accessible.name: card.firstLine ?? ""
    Accessible.description: card.secondLine ?? ""

    background: ChromeShape {
        readonly property color fill: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.72)
        radius: 12
        fillFirst: fill
        fillSecond: fill
        borderColor: RivudadiRudozi.panelBorder
    }

    Column {
        id: lines
        x: control.leftPadding
        y: control.topPadding
        spacing: 4

        StudioText {
            objectName: "firstLine"
            text: control.card.firstLine ?? ""
            size: 11.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            Accessible.ignored: true
        }
        StudioText {
            objectName: "secondLine"
            text: control.card.secondLine ?? ""
            size: 10.5
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            Accessible.ignored: true
        }
    }
}
