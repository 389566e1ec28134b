import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// A captioned grid of chips that picks one value of an enumeration: one component for every
// enumeration of the inspector (speeds, anchors, shapes, styles...).
//
//   CompactChoiceChips {
//       title: "Anchor"
//       options: [{ key: "topLeft", label: "Top Left" }, { key: "bottomRight", label: "Bottom Right" }]
//       selectedKey: module.anchorKey
//       onChosen: key => module.setAnchor(key)
//   }
//
// title        var     optional caption (10.5-point semibold); absent or empty: the grid starts at
//                      the top, without a gap
// options      var     array of { key: string, label: string }, shown in that order
// selectedKey  string  the key of the current value; no chip is selected when no option has it
// tone         int     StudioBadgeTone of the chips (default accent)
// chosen(string key)   a chip was tapped; emitted also when it is the selected one, so the caller
//                      writes the value again
//
// The grid has adaptive columns of 78 to 124 points, 6 apart (fewer chips than fit share the
// whole row), fewer and wider where a title would be cut; every chip fills its column. It takes
// its parent's width unless given one.
Column {
    id: choices

    property var title
    property var options: []
    property string selectedKey: ""
    property int tone: StudioBadgeTone.Accent

    signal chosen(string key)

    readonly property bool showsTitle: OptionalText.shown(title)
    // The natural width of the widest chip, its title whole.
    property real widestChip: 0

    function measureChips() {
        widestChip = InspectorChipGrid.widestChild(grid);
    }

    width: parent ? parent.width : implicitWidth
    spacing: showsTitle ? 6 : 0

    StudioText {
        objectName: "caption"
        visible: choices.showsTitle
        width: parent.width
        text: OptionalText.text(choices.title)
        size: 10.5
        weight: Font.DemiBold
        color: RivudadiRudozi.secondaryText
        elide: Text.ElideRight
    }

    Grid {
        id: grid
        objectName: "choiceGrid"
        width: parent.width
        columns: InspectorChipGrid.choiceColumnCount(width, choices.options.length, choices.widestChip)
        rowSpacing: 6
        columnSpacing: 6

        // Qt 6.4's qmllint takes the row's id inside the delegate for an unqualified name (a gap
        // of the linter, not of the runtime).
        // qmllint disable unqualified
        Repeater {
            id: chips
            model: choices.options
            onItemAdded: Qt.callLater(choices.measureChips)
            onItemRemoved: Qt.callLater(choices.measureChips)

            delegate: InspectorCompactTitleChip {
                id: choiceChip

                required property var modelData

                objectName: "choice " + modelData.key
                width: InspectorChipGrid.choiceColumnWidth(grid.width, choices.options.length, choices.widestChip)
                title: modelData.label
                tone: choices.tone
                isSelected: modelData.key === choices.selectedKey
                onImplicitWidthChanged: Qt.callLater(choices.measureChips)
                // A title the column cuts is given whole as the chip's hint and hover help.
                readonly property bool titleCut: (titleItem as Text)?.truncated ?? false
                accessibilityHint: titleCut ? modelData.label : undefined
                // Taking the focus first ends a text field's editing session, so the choice is an
                // undo step of its own.
                onActivated: {
                    choiceChip.forceActiveFocus();
                    choices.chosen(modelData.key);
                }

                // The help exists only for a cut title: the grids build chips by the dozen.
                Loader {
                    objectName: "fullTitleHelp"
                    anchors.fill: parent
                    active: choiceChip.titleCut
                    sourceComponent: Item {
                        StudioHelp {
                            text: choiceChip.modelData.label
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
