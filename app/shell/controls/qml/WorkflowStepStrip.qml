import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// Workflow steps in a row or a column. Each step is an object {title, detail}; a long detail
// wraps and makes its cell (and in a row, the row) taller.
ShellStripFrame {
    id: strip

    property var steps: []

    readout: false
    model: steps

    delegate: Item {
        id: cell
        required property var modelData

        // The cell's width with its title and detail each on one line.
        readonly property real idealWidth: Math.max(titleText.implicitWidth, detailText.implicitWidth) + 24

        objectName: "stepCell"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // Qt 6.4's qmllint does not know the type of Layout.alignment (a gap of the linter).
        // qmllint disable
        Layout.alignment: Qt.AlignTop
        // qmllint enable
        implicitWidth: column.implicitWidth + 24
        implicitHeight: column.implicitHeight + 20

        Accessible.role: Accessible.StaticText
        Accessible.name: AccessibilityText.joined([cell.modelData.title ?? "", cell.modelData.detail ?? ""])

        Column {
            id: column
            x: 12
            y: 10
            width: cell.width - 24
            spacing: 4

            StudioText {
                id: titleText
                objectName: "stepTitle"
                width: parent.width
                text: cell.modelData.title ?? ""
                size: 11.5
                weight: Font.DemiBold
                color: RivudadiRudozi.primaryText
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            StudioText {
                id: detailText
                objectName: "stepDetail"
                width: parent.width
                text: cell.modelData.detail ?? ""
                size: 10.5
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
}
