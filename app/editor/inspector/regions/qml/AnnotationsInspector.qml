import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Annotations module: "Text", "Image" and "Figure" add at the playhead, with the active count;
// then one card per annotation (or the empty row): the editor of its content by type, then its
// timing, position and size.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    AnnotationRegionListModel {
        id: regions
        workspace: module.workspace
    }

    InspectorModuleHeader {
        title: "Annotations"
        subtitle: module.moduleDescription
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(addButtons.implicitHeight, activeBadge.implicitHeight)

        Row {
            id: addButtons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            // qmllint disable unqualified
            Repeater {
                model: [{ key: "text", label: "Text" }, { key: "image", label: "Image" },
                        { key: "figure", label: "Figure" }]
                delegate: StudioButton {
                    required property var modelData

                    objectName: "add " + modelData.label
                    text: modelData.label
                    tone: StudioButtonTone.Ghost
                    onClicked: regions.add(module.viewState, modelData.key)
                }
            }
            // qmllint enable unqualified
        }
        InspectorCompactValueBadge {
            id: activeBadge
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
        icon: "character.textbox"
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
                    objectName: "textField"
                    visible: card.model.type === "text"
                    width: parent.width
                    title: "Text"
                    placeholder: "Callout"
                    text: card.model.content
                    workspace: module.workspace
                    onEdited: text => regions.setContent(card.model.regionID, text)
                }
                CompactTextFieldRow {
                    objectName: "imagePathField"
                    visible: card.model.type === "image"
                    width: parent.width
                    title: "Image Path"
                    placeholder: "Assets/annotation.png"
                    text: card.model.imagePath
                    workspace: module.workspace
                    onEdited: text => regions.setImagePath(card.model.regionID, text)
                }
                CompactChoiceChips {
                    objectName: "shapeChips"
                    visible: card.model.type === "figure"
                    width: parent.width
                    title: "Shape"
                    options: regions.shapeOptions
                    selectedKey: card.model.shape
                    onChosen: key => regions.chooseShape(card.model.regionID, key)
                }
                CompactChoiceChips {
                    objectName: "directionChips"
                    visible: card.model.type === "figure"
                    width: parent.width
                    title: "Direction"
                    options: regions.directionOptions
                    selectedKey: card.model.direction
                    onChosen: key => regions.chooseDirection(card.model.regionID, key)
                }
                InspectorStepperControl {
                    objectName: "startStepper"
                    width: parent.width
                    title: "Start"
                    subtitle: "When the annotation appears."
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
                    subtitle: "When the annotation leaves the screen."
                    value: card.model.endTime
                    from: card.model.endMin
                    to: card.model.endMax
                    step: 0.1
                    format: v => regions.secondsText(v)
                    onValueEdited: v => regions.setEnd(card.model.regionID, v)
                }
                InspectorStepperControl {
                    objectName: "xStepper"
                    width: parent.width
                    title: "X Position"
                    subtitle: "Horizontal placement in normalized source space."
                    value: card.model.positionX
                    from: 0
                    to: 1
                    step: 0.01
                    format: v => regions.percentText(v)
                    onValueEdited: v => regions.setPositionX(card.model.regionID, v)
                }
                InspectorStepperControl {
                    objectName: "yStepper"
                    width: parent.width
                    title: "Y Position"
                    subtitle: "Vertical placement in normalized source space."
                    value: card.model.positionY
                    from: 0
                    to: 1
                    step: 0.01
                    format: v => regions.percentText(v)
                    onValueEdited: v => regions.setPositionY(card.model.regionID, v)
                }
                InspectorStepperControl {
                    objectName: "widthStepper"
                    width: parent.width
                    title: "Width"
                    subtitle: "How wide the callout appears on screen."
                    value: card.model.sizeWidth
                    from: 0.05
                    to: 1
                    step: 0.01
                    format: v => regions.percentText(v)
                    onValueEdited: v => regions.setWidth(card.model.regionID, v)
                }
                InspectorStepperControl {
                    objectName: "heightStepper"
                    width: parent.width
                    title: "Height"
                    subtitle: "How tall the callout appears on screen."
                    value: card.model.sizeHeight
                    from: 0.05
                    to: 1
                    step: 0.01
                    format: v => regions.percentText(v)
                    onValueEdited: v => regions.setHeight(card.model.regionID, v)
                }
            }
        }
        // qmllint enable unqualified
    }
}
