import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// The shared body of the two strips: the cells of `model` made by `delegate`, side by side
// (sharing the width, top-aligned) or stacked, with thin rules between them on a rounded
// background. A row is padded by 4 and its rules are inset from top and bottom; a column has no
// padding and its rules span its width.
Item {
    id: strip

    property bool readout: true
    property int axis: ShellStripAxis.Horizontal
    property var model: []
    property alias delegate: cells.delegate
    readonly property bool vertical: axis === ShellStripAxis.Vertical
    readonly property int count: cells.count
    readonly property shellStripLook look: ShellLooks.strip(readout, vertical, RivudadiRudozi.appearance)
    // The width a row of these cells needs: each cell's `idealWidth` (its texts on one line), the
    // rules between them and a row's padding, whatever the axis; for a choice between a row and a
    // column.
    // The cells come from the delegate, whose type the linter of Qt 6.4 cannot see (a gap of the
    // linter).
    // qmllint disable
    readonly property real rowIdealWidth: {
        let width = 0;
        for (let index = 0; index < cells.count; ++index) {
            const cell = cells.itemAt(index);
            if (cell)
                width += cell.idealWidth ?? cell.implicitWidth;
        }
        return width + Math.max(0, cells.count - 1) * grid.columnSpacing
            + 2 * ShellLooks.strip(readout, false, RivudadiRudozi.appearance).padding;
    }
    // qmllint enable

    implicitWidth: grid.implicitWidth + 2 * look.padding
    implicitHeight: grid.implicitHeight + 2 * look.padding

    ChromeShape {
        objectName: "stripBackground"
        anchors.fill: parent
        radius: strip.look.cornerRadius
        fillFirst: strip.look.fillFirst
        fillSecond: strip.look.fillSecond
        borderColor: strip.look.border
    }

    GridLayout {
        id: grid
        x: strip.look.padding
        y: strip.look.padding
        width: strip.width - 2 * strip.look.padding
        columns: strip.vertical ? 1 : Math.max(1, cells.count)
        columnSpacing: 1
        rowSpacing: 1

        Repeater {
            id: cells
            model: strip.model
        }
    }

    // A rule after every cell but the last, in the 1-point gap the layout leaves.
    Repeater {
        model: Math.max(0, cells.count - 1)

        Rectangle {
            id: rule
            required property int index
            // qmllint disable unqualified
            readonly property Item cell: cells.count > index ? cells.itemAt(index) : null
            // qmllint enable unqualified

            objectName: "stripDivider"
            // The rules reach the strip through the document's ids; the linter of Qt 6.4 cannot
            // be told that is intended (a gap of the linter).
            // qmllint disable unqualified
            color: strip.look.divider
            x: strip.vertical ? 0 : grid.x + (rule.cell ? rule.cell.x + rule.cell.width : 0)
            y: strip.vertical ? grid.y + (rule.cell ? rule.cell.y + rule.cell.height : 0) : strip.look.padding + strip.look.dividerInset
            width: strip.vertical ? strip.width : 1
            height: strip.vertical ? 1 : Math.max(0, grid.height - 2 * strip.look.dividerInset)
            // qmllint enable unqualified
        }
    }
}
