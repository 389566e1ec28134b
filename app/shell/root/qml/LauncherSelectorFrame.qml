import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design

// The label of the launcher's source row and display menu, as a plain button: a tinted icon
// tile, a title over a subtitle (one line each) and an up-down chevron, on the inset chrome.
// `label` is the view model's {tint, symbol, title, subtitle}.
T.AbstractButton {
    id: frame

    property var label: ({})

    // A click leaves the focus where it was, so Space stays the window's (the editor's play
    // command) after any click; Tab still stops here. (Qt 6.4's qmllint does not know the focus
    // policy's type, a gap of the linter, not of the runtime.)
    // qmllint disable
    focusPolicy: Qt.TabFocus
    // qmllint enable

    leftPadding: 11
    rightPadding: 11
    topPadding: 9
    bottomPadding: 9
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.Button
    Accessible.name: frame.label.title ?? ""
    Accessible.description: frame.label.subtitle ?? ""

    background: SurfaceChromeShape {
        chrome: SurfaceChrome.Inset
        radius: 14
    }

    RowLayout {
        id: content
        x: frame.leftPadding
        y: frame.topPadding
        width: frame.availableWidth
        spacing: 10

        Rectangle {
            objectName: "tile"
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            radius: 10
            color: RivudadiRudozi.withOpacity(frame.label.tint ?? RivudadiRudozi.accentStrong, 0.14)
            Accessible.ignored: true

            SymbolIcon {
                objectName: "tileSymbol"
                anchors.centerIn: parent
                name: frame.label.symbol ?? ""
                size: 12
                weight: Font.DemiBold
                color: frame.label.tint ?? RivudadiRudozi.accentStrong
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 8
            spacing: 2

            StudioText {
                objectName: "title"
                Layout.fillWidth: true
                text: frame.label.title ?? ""
                size: 12.5
                weight: Font.DemiBold
                color: RivudadiRudozi.primaryText
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            StudioText {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: frame.label.subtitle ?? ""
                size: 10.5
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        SymbolIcon {
            name: "chevron.up.chevron.down"
            size: 10
            weight: Font.Bold
            color: RivudadiRudozi.tertiaryText
        }
    }
}
