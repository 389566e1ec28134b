import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Crop module: the crop canvas to rough the crop in, Quick Frames chips that select an export
// aspect and centre a crop of its shape, the reset row with the size summary, and four steppers
// whose ranges follow the crop (CropInspectorPresenter decides them).
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    CropInspectorPresenter {
        id: crop
        workspace: module.workspace
    }

    InspectorModuleHeader {
        width: module.width
        title: "Crop"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        width: module.width
        workspace: module.workspace
        moduleName: "Crop"
    }
    CropEditorCanvas {
        objectName: "cropCanvas"
        width: module.width
        workspace: module.workspace
    }
    Column {
        width: module.width
        spacing: 6

        StudioText {
            text: "Quick Frames"
            size: 10.5
            weight: Font.DemiBold
            color: RivudadiRudozi.secondaryText
        }
        Grid {
            id: frames
            width: parent.width
            columns: crop.quickFrameColumnCount(width)
            rowSpacing: 6
            columnSpacing: 6

            // Qt 6.4's qmllint takes the presenter's id inside the delegate for an unqualified name
            // (a gap of the linter, not of the runtime).
            // qmllint disable unqualified
            Repeater {
                model: crop.quickFrames

                delegate: Item {
                    id: cell

                    required property var modelData

                    objectName: "quickFrame " + cell.modelData.title
                    width: crop.quickFrameColumnWidth(frames.width)
                    implicitHeight: chip.implicitHeight

                    InspectorCompactTitleChip {
                        id: chip
                        objectName: "chip"
                        fillsWidth: false
                        title: cell.modelData.title
                        icon: cell.modelData.icon
                        tone: StudioBadgeTone.Accent
                        isSelected: cell.modelData.selected
                        accessibilityLabel: cell.modelData.accessibilityLabel
                        accessibilityHint: cell.modelData.accessibilityHint
                        onActivated: crop.applyQuickFrame(cell.modelData.id)
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
    Item {
        width: module.width
        implicitHeight: Math.max(resetButton.implicitHeight, summaryBadge.implicitHeight)

        StudioButton {
            id: resetButton
            objectName: "resetCropButton"
            anchors.verticalCenter: parent.verticalCenter
            tone: StudioButtonTone.Ghost
            text: "Reset Crop"
            onClicked: crop.resetCrop()
        }
        InspectorCompactValueBadge {
            id: summaryBadge
            objectName: "cropSummary"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: crop.summary
            tone: StudioBadgeTone.Accent
        }
    }
    InspectorStepperControl {
        objectName: "leftEdgeStepper"
        width: module.width
        title: "Left Edge"
        subtitle: "Move the visible area horizontally after roughing it in visually above."
        value: crop.x
        from: 0
        to: crop.xUpper
        step: 0.01
        format: value => InspectorNumberText.percent(value)
        onValueEdited: value => module.workspace.setCropX(value)
    }
    InspectorStepperControl {
        objectName: "bottomEdgeStepper"
        width: module.width
        title: "Bottom Edge"
        subtitle: "Move the visible area vertically after roughing it in visually above."
        value: crop.y
        from: 0
        to: crop.yUpper
        step: 0.01
        format: value => InspectorNumberText.percent(value)
        onValueEdited: value => module.workspace.setCropY(value)
    }
    InspectorStepperControl {
        objectName: "widthStepper"
        width: module.width
        title: "Width"
        subtitle: "Shrink or widen the kept area."
        value: crop.width
        from: 0.05
        to: crop.widthUpper
        step: 0.01
        format: value => InspectorNumberText.percent(value)
        onValueEdited: value => module.workspace.setCropWidth(value)
    }
    InspectorStepperControl {
        objectName: "heightStepper"
        width: module.width
        title: "Height"
        subtitle: "Shrink or widen the kept area vertically."
        value: crop.height
        from: 0.05
        to: crop.heightUpper
        step: 0.01
        format: value => InspectorNumberText.percent(value)
        onValueEdited: value => module.workspace.setCropHeight(value)
    }
}
