import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// The brand-kit manager's body: the name field (the shared draft) with "Save Current", one row
// per kit with Apply, Rename, Duplicate and Delete, the library's Reset Defaults and Reload, and
// the status line. Every button starts one workspace operation and returns at once; nothing asks
// for confirmation and nothing is ever disabled. A row acts on the kit it shows.
Column {
    id: body

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState

    spacing: 12

    BrandKitListModel {
        id: kits
        workspace: body.workspace
    }

    Row {
        width: body.width
        spacing: 10

        StudioField {
            width: parent.width - parent.spacing - saveCurrent.width
            anchors.verticalCenter: parent.verticalCenter
            cornerRadius: 14

            TextField {
                objectName: "presetNameField"
                width: parent.width
                background: null
                padding: 0
                placeholderText: "Preset name"
                placeholderTextColor: RivudadiRudozi.tertiaryText
                text: body.viewState.brandKitNameDraft
                Accessible.name: "Brand kit preset name"
                onTextEdited: body.viewState.brandKitNameDraft = text

                StudioHelp {
                    text: "Name the current inspector settings before saving them as a brand kit."
                }
            }
        }
        StudioButton {
            id: saveCurrent
            objectName: "saveCurrentButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Save Current"
            tone: StudioButtonTone.Secondary
            onClicked: body.viewState.saveBrandKitFromDraft()

            StudioHelp {
                text: "Save the current inspector settings as a brand kit."
            }
        }
    }

    StudioText {
        objectName: "noBrandKits"
        visible: kits.count === 0
        text: "No saved brand kits yet."
        size: 11
        color: RivudadiRudozi.secondaryText
    }

    Column {
        objectName: "kitRows"
        visible: kits.count > 0
        width: body.width
        spacing: 8

        // Qt 6.4's qmllint takes the body's ids inside the delegate for unqualified names (a gap
        // of the linter, not of the runtime).
        // qmllint disable unqualified
        Repeater {
            model: kits

            delegate: StudioInset {
                id: kitRow

                required property var model

                objectName: "kit " + model.name
                width: body.width
                cornerRadius: 10
                leftPadding: 8
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6

                Item {
                    width: kitRow.availableWidth
                    implicitHeight: buttons.implicitHeight

                    StudioText {
                        anchors.left: parent.left
                        anchors.right: buttons.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: kitRow.model.name
                        size: 11
                        color: RivudadiRudozi.primaryText
                        elide: Text.ElideRight
                    }
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        spacing: 8

                        StudioUtilityButton {
                            objectName: "apply"
                            text: "Apply"
                            onClicked: kits.apply(kitRow.model.kitID)
                            StudioHelp { text: kitRow.model.applyTooltip }
                        }
                        StudioUtilityButton {
                            objectName: "rename"
                            text: "Rename"
                            onClicked: body.viewState.renameBrandKit(kitRow.model.kitID, kitRow.model.name)
                            StudioHelp { text: kitRow.model.renameTooltip }
                        }
                        StudioUtilityButton {
                            objectName: "duplicate"
                            text: "Duplicate"
                            onClicked: kits.duplicate(kitRow.model.kitID)
                            StudioHelp { text: kitRow.model.duplicateTooltip }
                        }
                        StudioUtilityButton {
                            objectName: "delete"
                            text: "Delete"
                            tone: StudioUtilityButtonTone.Destructive
                            onClicked: kits.remove(kitRow.model.kitID)
                            StudioHelp { text: kitRow.model.deleteTooltip }
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    Row {
        spacing: 8

        StudioUtilityButton {
            objectName: "resetDefaultsButton"
            text: "Reset Defaults"
            onClicked: body.workspace.resetBrandKitsToDefaults()
            StudioHelp { text: "Restore the default brand kit set." }
        }
        StudioUtilityButton {
            objectName: "reloadButton"
            text: "Reload"
            onClicked: body.workspace.refreshBrandKits()
            StudioHelp { text: "Reload brand kits from disk." }
        }
    }

    StudioText {
        objectName: "managerStatus"
        visible: text !== ""
        width: body.width
        text: body.workspace ? body.workspace.brandKitStatusMessage : ""
        size: 11
        color: RivudadiRudozi.secondaryText
        wrapMode: Text.Wrap
    }
}
