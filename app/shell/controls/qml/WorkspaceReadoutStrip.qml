import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// Label-and-value readouts in a row or a column. Each entry is an object {label, value, tone}
// (tone a StudioBadgeTone number); the label is drawn upper-cased but read as given, the value
// takes at most two lines, and the tone colours both the dot and the value.
ShellStripFrame {
    id: strip

    property var entries: []

    readout: true
    model: entries

    delegate: Item {
        id: cell
        required property var modelData
        readonly property color toneColour: ShellLooks.readoutTone(cell.modelData.tone ?? StudioBadgeTone.Neutral,
                                                                   RivudadiRudozi.appearance)

        // The cell's width with its label and value each on one line.
        readonly property real idealWidth: Math.max(labelText.implicitWidth + 14, valueText.implicitWidth) + 24

        objectName: "readoutCell"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // Qt 6.4's qmllint does not know the type of Layout.alignment (a gap of the linter).
        // qmllint disable
        Layout.alignment: Qt.AlignTop
        // qmllint enable
        implicitWidth: column.implicitWidth + 24
        implicitHeight: column.implicitHeight + 20

        Accessible.role: Accessible.StaticText
        Accessible.name: cell.modelData.label ?? ""
        Accessible.description: AccessibilityText.description(cell.modelData.value ?? "", "")

        Column {
            id: column
            x: 12
            y: 10
            width: cell.width - 24
            spacing: 4

            Item {
                width: parent.width
                implicitHeight: Math.max(labelText.implicitHeight, 6)
                height: implicitHeight

                StudioText {
                    id: labelText
                    objectName: "readoutLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, parent.width - 14))
                    text: String(cell.modelData.label ?? "").toUpperCase()
                    size: 9.5
                    weight: Font.DemiBold
                    tracking: 0.6
                    color: RivudadiRudozi.tertiaryText
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Rectangle {
                    objectName: "readoutDot"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: RivudadiRudozi.withOpacity(cell.toneColour, 0.92)
                }
            }
            StudioText {
                id: valueText
                objectName: "readoutValue"
                width: parent.width
                text: cell.modelData.value ?? ""
                size: 13
                weight: Font.DemiBold
                color: cell.toneColour
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
