import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// The utilities popover's content (340 points wide in its popup): quick access to brand kits
// (apply one from a picker, save the current look under the shared name draft, open the manager)
// and the two switches of the preview's performance. It keeps nothing: kits, status and switches
// are the workspace's, the draft and the picker's choice the view state's.
Column {
    id: utilities

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState

    padding: 12
    spacing: 12

    readonly property real rowWidth: width - 2 * padding

    BrandKitListModel {
        id: kits
        workspace: utilities.workspace
    }

    InspectorCompactSectionHeader {
        objectName: "brandKitsHeader"
        width: utilities.rowWidth
        eyebrow: "Utilities"
        title: "Brand Kits"
        subtitle: "Apply a saved look, capture the current one, or open full management."
        badge: kits.countBadge
        tone: StudioBadgeTone.Cool
    }

    Column {
        width: utilities.rowWidth
        spacing: 8

        InspectorCompactUtilityRow {
            objectName: "noSavedKits"
            visible: kits.count === 0
            width: parent.width
            title: "No saved kits"
            subtitle: "Save the current inspector setup to create reusable brand styling."
            icon: "square.stack.3d.up"
            tone: StudioBadgeTone.Cool
        }

        StudioPicker {
            id: kitPicker
            objectName: "brandKitPicker"
            visible: kits.count > 0
            width: parent.width
            // The first entry is "no kit"; the view state's choice is shown through the list's own
            // id text, so a choice in either case marks its row.
            // Qt 6.4's qmllint does not see a list's array methods (a gap of the linter).
            // qmllint disable
            options: kits.pickerEntries.map((text, i) => ({
                        key: i === 0 ? "" : kits.kitIDAt(i - 1),
                        text: text
                    }))
            // qmllint enable
            selectedKey: kits.kitIDAt(kits.rowOf(utilities.viewState.selectedUtilityBrandKitID))
            Accessible.name: "Brand kit"
            onChosen: key => utilities.viewState.chooseUtilityBrandKit(key)
        }

        Row {
            width: parent.width
            spacing: 8

            StudioField {
                width: parent.width - parent.spacing - saveButton.width
                anchors.verticalCenter: parent.verticalCenter
                cornerRadius: 12

                TextField {
                    objectName: "newKitNameField"
                    width: parent.width
                    background: null
                    padding: 0
                    placeholderText: "New kit name"
                    placeholderTextColor: RivudadiRudozi.tertiaryText
                    text: utilities.viewState.brandKitNameDraft
                    Accessible.name: "Brand kit preset name"
                    onTextEdited: utilities.viewState.brandKitNameDraft = text
                }
            }
            StudioButton {
                id: saveButton
                objectName: "saveAsKitButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Save as kit"
                tone: StudioButtonTone.Secondary
                onClicked: utilities.viewState.saveBrandKitFromDraft()
            }
        }

        Item {
            width: parent.width
            implicitHeight: Math.max(manageButton.implicitHeight, status.implicitHeight)

            StudioButton {
                id: manageButton
                objectName: "manageButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Manage"
                tone: StudioButtonTone.Ghost
                onClicked: utilities.viewState.openBrandKitManager()
            }
            StudioText {
                id: status
                objectName: "brandKitStatus"
                visible: text !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - manageButton.width - 16)
                text: utilities.workspace ? utilities.workspace.brandKitStatusMessage : ""
                size: 10.5
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
            }
        }
    }

    InspectorCompactSectionHeader {
        objectName: "performanceHeader"
        width: utilities.rowWidth
        eyebrow: "Preview"
        title: "Performance"
        subtitle: "Keep scrubbing responsive without filling the main inspector."
        badge: "Preview Only"
        tone: StudioBadgeTone.Neutral
    }

    Column {
        width: utilities.rowWidth
        spacing: 6

        CompactToggleRow {
            objectName: "lighterPreviewToggle"
            title: "Lighter preview"
            subtitle: "Render at reduced resolution while editing."
            isOn: utilities.workspace ? utilities.workspace.previewHalfResolution : false
            onToggled: on => utilities.workspace.setPreviewHalfResolution(on)
        }
        CompactToggleRow {
            objectName: "smoothScrubbingToggle"
            title: "Smooth scrubbing"
            subtitle: "Reduce expensive blur samples during scrub updates."
            isOn: utilities.workspace ? utilities.workspace.previewReduceBlurWhileScrubbing : false
            onToggled: on => utilities.workspace.setPreviewReduceBlurWhileScrubbing(on)
        }
    }
}
