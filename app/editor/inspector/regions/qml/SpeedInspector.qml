import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Speed module: "Add Region" with the length after retiming, then one card per speed region
// (or the empty row): its span, Start and End steppers and the speed chips.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    // Whether the module's first frame has begun: the cards below the window's edge are built
    // after it, holding the height of a card built before.
    readonly property alias shown: firstFrame.begun
    property real cardHeight: 180

    spacing: 10

    ModuleFirstFrame {
        id: firstFrame
        view: module
    }

    SpeedRegionListModel {
        id: regions
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Speed"
        subtitle: module.moduleDescription
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(addButton.implicitHeight, durationBadge.implicitHeight)

        StudioButton {
            id: addButton
            objectName: "addButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Add Region"
            symbol: "plus"
            tone: StudioButtonTone.Ghost
            onClicked: module.viewState.addDefaultSpeedRegion()
        }
        InspectorCompactValueBadge {
            id: durationBadge
            objectName: "countBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: regions.badgeText
            tone: StudioBadgeTone.Accent
        }
    }

    // Built only while there is no region.
    Loader {
        objectName: "emptyRow"
        active: regions.isEmpty
        visible: active
        width: parent.width
        // qmllint disable unqualified
        sourceComponent: InspectorCompactUtilityRow {
            title: regions.emptyTitle
            subtitle: regions.emptySubtitle
            icon: "gauge.with.dots.needle.50percent"
            tone: StudioBadgeTone.Accent
        }
        // qmllint enable unqualified
    }

    Column {
        objectName: "rows"
        visible: !regions.isEmpty
        width: parent.width
        spacing: 8

        // Qt 6.4's qmllint takes the module's ids inside a delegate for unqualified names (a gap of
        // the linter, not of the runtime).
        // qmllint disable unqualified
        Repeater {
            objectName: "rowRepeater"
            model: regions
            delegate: RegionRowLoader {
                id: slot

                required property var model
                required property int index

                objectName: "slot " + model.title
                width: parent ? parent.width : 280
                // A card is at least its header and two steppers high.
                moduleView: module
                offset: index * 120
                moduleShown: module.shown
                placeholderHeight: module.cardHeight
                onHeightChanged: {
                    if (item)
                        module.cardHeight = height;
                }
                sourceComponent: SpeedRegionCard {
                    model: slot.model
                }
            }
        }
        // qmllint enable unqualified
    }

    // qmllint disable unqualified
    component SpeedRegionCard: RegionCard {
        id: card

        required property var model

        objectName: "card " + model.title
        title: model.title
        subtitle: model.subtitle
        trailing: StudioButton {
            objectName: "deleteButton"
            symbol: "trash"
            accessibleLabel: "Delete"
            tone: StudioButtonTone.Ghost
            onClicked: regions.remove(card.model.regionID)
        }

        InspectorStepperControl {
            objectName: "startStepper"
            width: parent.width
            title: "Start"
            subtitle: "Where the retime begins on the source timeline."
            value: card.model.startTime
            from: card.model.startMin
            to: card.model.startMax
            step: 0.1
            format: v => regions.secondsText(v)
            onValueEdited: v => regions.setStart(card.model.regionID, v)
        }
        InspectorStepperControl {
            objectName: "endStepper"
            width: parent.width
            title: "End"
            subtitle: "Where the retime ends on the source timeline."
            value: card.model.endTime
            from: card.model.endMin
            to: card.model.endMax
            step: 0.1
            format: v => regions.secondsText(v)
            onValueEdited: v => regions.setEnd(card.model.regionID, v)
        }
        CompactChoiceChips {
            objectName: "speedChips"
            width: parent.width
            title: "Speed"
            options: regions.speedOptions
            selectedKey: card.model.speed
            onChosen: key => regions.chooseSpeed(card.model.regionID, key)
        }
    }
    // qmllint enable unqualified
}
