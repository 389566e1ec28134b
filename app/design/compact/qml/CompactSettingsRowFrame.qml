import QtQuick
import QtQuick.Layouts
import Zividadaz.Design

// The layout shared by the settings rows: a detail block beside the side content (top aligned,
// 12 apart) when both fit the row's width at their ideal widths, else the side content on its own
// line under the details, flush right, 8 below. Padded 6 above and below, so rows and dividers in
// a stack touch. The side content is the caller's; it is offered at most the row's width.
Item {
    id: frame

    default property alias side: sideLayout.data
    property alias detailItems: detailColumn.data
    // The widest of the detail block's lines left unwrapped.
    property real detailIdealWidth: 0
    property string accessibleLabel: ""
    property string accessibleValue: ""
    property string accessibleHint: ""

    readonly property real verticalPadding: 6
    readonly property bool hasSide: sideLayout.children.length > 0
    readonly property real sideGap: hasSide ? 12 : 0
    readonly property bool stacked: fit.chosenIndex === 1
    readonly property real sideWidth: stacked ? Math.min(sideLayout.implicitWidth, width) : sideLayout.implicitWidth
    readonly property real contentHeight: stacked
                                          ? detailColumn.height + (hasSide ? 8 + sideLayout.height : 0)
                                          : Math.max(detailColumn.height, sideLayout.height)

    width: parent ? parent.width : implicitWidth
    implicitWidth: detailIdealWidth + sideGap + sideLayout.implicitWidth
    implicitHeight: contentHeight + 2 * verticalPadding

    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    FirstThatFits {
        id: fit
        idealWidths: [frame.implicitWidth, Math.max(frame.detailIdealWidth, sideLayout.implicitWidth)]
        availableWidth: frame.width
    }

    Column {
        id: detailColumn
        objectName: "detailBlock"
        y: frame.verticalPadding
        width: frame.stacked ? frame.width : Math.max(0, frame.width - frame.sideGap - frame.sideWidth)
        spacing: 4
    }
    RowLayout {
        id: sideLayout
        objectName: "side"
        x: frame.width - width
        y: frame.verticalPadding + (frame.stacked ? detailColumn.height + 8 : 0)
        width: frame.sideWidth
        height: implicitHeight
        spacing: frame.stacked ? 8 : 12

        // Offered less than their ideal width, the side items take what there is instead of
        // overflowing the row, so an action group among them can stack its buttons.
        onChildrenChanged: {
            for (let index = 0; index < children.length; ++index) {
                children[index].Layout.fillWidth = true;
            }
        }
    }
}
