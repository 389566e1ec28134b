import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design

// One capture option chip, as a plain button read as one element: symbol, title and an on/off
// mark, in its tone's colour while on. `chip` is the view model's {title, symbol, isOn,
// stateSymbol, foreground, toneColour, accessibleName, accessibleValue, accessibleHint}.
T.AbstractButton {
    id: control

    property var chip: ({})
    readonly property bool isOn: chip.isOn ?? false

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
    Accessible.name: chip.accessibleName ?? ""
    Accessible.description: AccessibilityText.description(chip.accessibleValue ?? "", chip.accessibleHint ?? "")

    background: ChromeShape {
        readonly property color fill: control.isOn ? RivudadiRudozi.withOpacity(control.chip.toneColour, 0.1)
                                                   : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.72)
        objectName: "chrome"
        radius: 12
        fillFirst: fill
        fillSecond: fill
        borderColor: control.isOn ? RivudadiRudozi.withOpacity(control.chip.toneColour, 0.34)
                                  : RivudadiRudozi.panelBorder
    }

    RowLayout {
        id: content
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        spacing: 8

        SymbolIcon {
            name: control.chip.symbol ?? ""
            size: 12
            weight: Font.DemiBold
            color: control.chip.foreground ?? RivudadiRudozi.secondaryText
            Accessible.ignored: true
        }
        StudioText {
            objectName: "title"
            text: control.chip.title ?? ""
            size: 11.5
            weight: Font.DemiBold
            color: control.chip.foreground ?? RivudadiRudozi.secondaryText
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
        SymbolIcon {
            objectName: "stateSymbol"
            name: control.chip.stateSymbol ?? ""
            size: 11
            color: control.chip.foreground ?? RivudadiRudozi.secondaryText
            Accessible.ignored: true
        }
    }
}
