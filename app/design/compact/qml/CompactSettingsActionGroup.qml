import QtQuick
import Zividadaz.Design

// The caller's buttons side by side, 6 apart, when they fit the width offered; else one under
// the other, right-aligned, 6 apart. Its implicit width is the side-by-side one.
Item {
    id: group

    default property alias content: buttons.data

    readonly property real spacing: 6
    // Items without width (a Repeater, say) take no room and no spacing.
    readonly property real sideBySideWidth: {
        let total = 0;
        let count = 0;
        for (let index = 0; index < buttons.children.length; ++index) {
            const width = buttons.children[index].implicitWidth;
            if (width > 0) {
                total += width;
                ++count;
            }
        }
        return total + spacing * Math.max(0, count - 1);
    }
    readonly property real stackedWidth: {
        let widest = 0;
        for (let index = 0; index < buttons.children.length; ++index) {
            widest = Math.max(widest, buttons.children[index].implicitWidth);
        }
        return widest;
    }
    readonly property bool stacked: fit.chosenIndex === 1

    implicitWidth: sideBySideWidth
    implicitHeight: buttons.implicitHeight

    FirstThatFits {
        id: fit
        idealWidths: [group.sideBySideWidth, group.stackedWidth]
        availableWidth: group.width
    }

    Grid {
        id: buttons
        objectName: "buttons"
        anchors.right: parent.right
        columns: group.stacked ? 1 : Math.max(1, children.length)
        spacing: group.spacing
        horizontalItemAlignment: Grid.AlignRight
        verticalItemAlignment: Grid.AlignVCenter
    }
}
