import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zividadaz.Design
import Zividadaz.Shell

// One source of the picker sheet as a plain button: a kind tile (a check mark when selected),
// the title shortened in the middle, the kind and subtitle shortened at the end, and a trailing
// check mark or chevron.
T.AbstractButton {
    id: row

    property captureSourceRow source
    readonly property bool isSelected: source.isSelected
    readonly property color fill: isSelected ? RivudadiRudozi.panelElevated
                                             : RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.72)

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

    Accessible.role: Accessible.Button
    Accessible.name: source.title
    Accessible.description: AccessibilityText.description(isSelected ? "Selected" : source.subtitle,
                                                          "Choose this capture source.")

    background: ChromeShape {
        objectName: "rowChrome"
        radius: 12
        fillFirst: row.fill
        fillSecond: row.fill
        borderColor: row.isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.42)
                                    : RivudadiRudozi.panelBorder
    }

    RowLayout {
        id: content
        x: row.leftPadding
        y: row.topPadding
        width: row.availableWidth
        spacing: 10

        Rectangle {
            objectName: "tile"
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            radius: 10
            color: row.isSelected ? RivudadiRudozi.withOpacity(RivudadiRudozi.accentStrong, 0.18)
                                  : RivudadiRudozi.withOpacity(RivudadiRudozi.panelSecondary, 0.5)
            Accessible.ignored: true

            SymbolIcon {
                objectName: "tileSymbol"
                anchors.centerIn: parent
                name: row.source.symbol
                size: 11.5
                weight: Font.DemiBold
                color: row.isSelected ? RivudadiRudozi.accentStrong : RivudadiRudozi.secondaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Accessible.ignored: true

            StudioText {
                objectName: "sourceTitle"
                Layout.fillWidth: true
                text: row.source.title
                size: 12.5
                weight: Font.DemiBold
                color: RivudadiRudozi.primaryText
                maximumLineCount: 1
                elide: Text.ElideMiddle
            }
            StudioText {
                objectName: "sourceSubtitle"
                Layout.fillWidth: true
                text: row.source.kindLabel + "  \u2022  " + row.source.subtitle
                size: 10.5
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        SymbolIcon {
            objectName: "marker"
            name: row.isSelected ? "checkmark" : "chevron.right"
            size: 10
            weight: Font.Bold
            color: row.isSelected ? RivudadiRudozi.accentStrong : RivudadiRudozi.secondaryText
            Accessible.ignored: true
        }
    }
}
