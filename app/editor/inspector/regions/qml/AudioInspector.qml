import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Audio module: "Add Audio Region" with the layer count, then one card per extra audio region
// (or the empty row): its file path, Start and End steppers and its volume.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    AudioRegionListModel {
        id: regions
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Audio"
        subtitle: module.moduleDescription
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(addButton.implicitHeight, layerBadge.implicitHeight)

        StudioButton {
            id: addButton
            objectName: "addButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Add Audio Region"
            symbol: "plus"
            tone: StudioButtonTone.Ghost
            onClicked: regions.add()
        }
        InspectorCompactValueBadge {
            id: layerBadge
            objectName: "countBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: regions.badgeText
            tone: StudioBadgeTone.Accent
        }
    }

    InspectorCompactUtilityRow {
        objectName: "emptyRow"
        visible: regions.isEmpty
        width: parent.width
        title: regions.emptyTitle
        subtitle: regions.emptySubtitle
        icon: "waveform"
        tone: StudioBadgeTone.Accent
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
            delegate: RegionCard {
                id: card

                required property var model

                objectName: "card " + model.title
                width: parent ? parent.width : 280
                title: model.title
                subtitle: model.subtitle
                trailing: StudioButton {
                    objectName: "deleteButton"
                    symbol: "trash"
                    accessibleLabel: "Delete"
                    tone: StudioButtonTone.Ghost
                    onClicked: regions.remove(card.model.regionID)
                }

                CompactTextFieldRow {
                    objectName: "pathField"
                    width: parent.width
                    title: "Audio Path"
                    placeholder: "Audio/music-bed.m4a"
                    text: card.model.filePath
                    workspace: module.workspace
                    onEdited: text => regions.setFilePath(card.model.regionID, text)
                }
                InspectorStepperControl {
                    objectName: "startStepper"
                    width: parent.width
                    title: "Start"
                    subtitle: "Where the extra audio begins."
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
                    subtitle: "Where the extra audio ends."
                    value: card.model.endTime
                    from: card.model.endMin
                    to: card.model.endMax
                    step: 0.1
                    format: v => regions.secondsText(v)
                    onValueEdited: v => regions.setEnd(card.model.regionID, v)
                }
                InspectorStepperControl {
                    objectName: "volumeStepper"
                    width: parent.width
                    title: "Volume"
                    subtitle: "Linear gain for the imported audio bed."
                    value: card.model.volume
                    from: 0
                    to: 2
                    step: 0.05
                    format: v => regions.gainText(v)
                    onValueEdited: v => regions.setVolume(card.model.regionID, v)
                }
            }
        }
        // qmllint enable unqualified
    }
}
