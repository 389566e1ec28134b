import QtQuick
import Zividadaz.Design
import Zividadaz.Editor

// The Watermark module: the three source looks, then either the "Watermark is off" row or the
// source field (the text, or the image path), the position chips and the tucked-away appearance
// group. Which rows stand is WatermarkInspectorPresenter's decision.
Column {
    id: module

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property string moduleDescription
    required property bool reduceMotion

    spacing: 10

    WatermarkInspectorPresenter {
        id: watermark
        workspace: module.workspace
    }

    InspectorModuleHeader {
        width: module.width
        title: "Watermark"
        subtitle: module.moduleDescription
    }
    WorkflowShortcutChips {
        objectName: "watermarkLooks"
        width: module.width
        workspace: module.workspace
        moduleName: "Watermark"
    }
    InspectorCompactUtilityRow {
        objectName: "watermarkOffRow"
        visible: !watermark.isEnabled
        width: module.width
        title: "Watermark is off"
        subtitle: "Choose Text or Image above to reveal source and placement controls."
        icon: "eye.slash"
        tone: StudioBadgeTone.Neutral
    }
    // The source field, the position chips and the appearance group exist only while the
    // watermark is on: off, the module is the looks and the notice alone.
    Loader {
        objectName: "watermarkControls"
        width: module.width
        visible: watermark.isEnabled
        active: watermark.isEnabled

        // Qt 6.4's qmllint does not see the document's ids inside a component (a gap of the
        // linter, not of the runtime).
        // qmllint disable unqualified
        sourceComponent: Column {
            width: module.width
            spacing: 10

            CompactTextFieldRow {
                objectName: "watermarkSourceField"
                width: parent.width
                title: watermark.fieldTitle
                placeholder: watermark.fieldPlaceholder
                text: watermark.fieldText
                workspace: module.workspace
                onEdited: text => watermark.editField(text)
            }
            CompactChoiceChips {
                objectName: "watermarkPosition"
                width: parent.width
                title: "Position"
                options: watermark.anchorOptions
                selectedKey: watermark.anchorKey
                onChosen: key => watermark.chooseAnchor(key)
            }
            InspectorCompactDisclosure {
                objectName: "watermarkAppearance"
                width: parent.width
                title: "Appearance"
                subtitle: "Width, margin, opacity, and shadow stay tucked away by default."
                tone: StudioBadgeTone.Accent
                expanded: module.viewState.isWatermarkAppearanceExpanded
                onToggleRequested: module.viewState.isWatermarkAppearanceExpanded = !module.viewState.isWatermarkAppearanceExpanded
                content: Column {
                    spacing: 10

                    InspectorCompactStepper {
                        objectName: "watermarkWidth"
                        width: parent.width
                        title: "Width"
                        subtitle: "Keep the mark consistent across export sizes."
                        value: watermark.widthFraction
                        from: 0.08
                        to: 0.5
                        step: 0.02
                        tone: StudioBadgeTone.Accent
                        format: value => InspectorNumberText.percent(value)
                        onValueEdited: value => module.workspace.setWatermarkWidthFraction(value)
                    }
                    InspectorCompactStepper {
                        objectName: "watermarkMargin"
                        width: parent.width
                        title: "Margin"
                        subtitle: "Control edge distance without dragging."
                        value: watermark.marginFraction
                        from: 0
                        to: 0.2
                        step: 0.01
                        tone: StudioBadgeTone.Accent
                        format: value => InspectorNumberText.percent(value)
                        onValueEdited: value => module.workspace.setWatermarkMarginFraction(value)
                    }
                    InspectorCompactStepper {
                        objectName: "watermarkOpacity"
                        width: parent.width
                        title: "Opacity"
                        subtitle: "Keep branding present without stealing focus."
                        value: watermark.opacity
                        from: 0
                        to: 1
                        step: 0.05
                        tone: StudioBadgeTone.Accent
                        format: value => InspectorNumberText.percent(value)
                        onValueEdited: value => module.workspace.setWatermarkOpacity(value)
                    }
                    CompactToggleRow {
                        objectName: "watermarkShadow"
                        width: parent.width
                        title: "Text/image shadow"
                        subtitle: "Add separation when the recording background is busy."
                        isOn: watermark.shadowEnabled
                        onToggled: on => module.workspace.setWatermarkShadowEnabled(on)
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
