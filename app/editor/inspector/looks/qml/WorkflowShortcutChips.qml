import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The one-click look chips of an inspector module: one chip per look of the module's workflow
// guide, in the guide's order. A chip shows as selected while the project wears its look; a tap
// applies the look (also when it is already selected), as the model's ordinary edits.
//
//   WorkflowShortcutChips { workspace: module.workspace; moduleName: "Cursor" }
//
// workspace   EditorWorkspaceModel  the open project
// moduleName  string  the module whose guide lists the looks ("Cursor", "Typing", "Framing",
//                     "Watermark", "Camera PiP", "Motion Blur", "Zoom"); a module without looks
//                     ("Crop") gives an empty grid
// tone        int     StudioBadgeTone of the chips (default accent)
// count       int     read-only: how many chips are shown
//
// Adaptive columns of 78 to 128 points, 6 apart (fewer chips than fit share the whole row), fewer
// and wider where a title would be cut; every chip fills its column and speaks its look's subtitle
// as its hint. It takes its parent's width unless given one.
Grid {
    id: looks

    property alias workspace: chipList.workspace
    property alias moduleName: chipList.moduleName
    property int tone: StudioBadgeTone.Accent
    readonly property alias count: chipList.count
    // The natural width of the widest chip, its title whole.
    property real widestChip: 0

    function measureChips() {
        widestChip = InspectorChipGrid.widestChild(looks);
    }

    width: parent ? parent.width : implicitWidth
    columns: InspectorChipGrid.lookColumnCount(width, looks.count, looks.widestChip)
    rowSpacing: 6
    columnSpacing: 6

    WorkflowShortcutChipList {
        id: chipList
    }

    // qmllint disable
    Repeater {
        id: chips
        model: chipList
        onItemAdded: Qt.callLater(looks.measureChips)
        onItemRemoved: Qt.callLater(looks.measureChips)

        delegate: InspectorCompactTitleChip {
            id: lookChip

            required property int index
            required property var model

            objectName: "look " + model.title
            width: InspectorChipGrid.lookColumnWidth(looks.width, looks.count, looks.widestChip)
            title: model.title
            tone: looks.tone
            isSelected: model.isSelected
            onImplicitWidthChanged: Qt.callLater(looks.measureChips)
            accessibilityHint: model.subtitle
            // Taking the focus first ends a text field's editing session, so the look's edits are
            // steps of their own.
            onActivated: {
                lookChip.forceActiveFocus();
                chipList.apply(index);
            }

            // A title the column cuts is shown whole in the chip's hover help (its spoken name
            // is whole already).
            readonly property bool titleCut: (titleItem as Text)?.truncated ?? false
            Loader {
                objectName: "fullTitleHelp"
                anchors.fill: parent
                active: lookChip.titleCut
                sourceComponent: Item {
                    StudioHelp {
                        text: lookChip.model.title
                    }
                }
            }
        }
    }
    // qmllint enable
}
