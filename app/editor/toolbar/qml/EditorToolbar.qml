import QtQuick
import QtQuick.Controls
import Zividadaz.Design
import Zividadaz.Editor

// The editor's top row: the project's name, the status summary and the action group (open,
// save, undo, redo, shortcut reference, export aspect, export). Each of the row and the group
// takes the first of its wide and narrow arrangements that fits.
Item {
    id: toolbar

    required property EditorWorkspaceModel workspace
    required property EditorViewState viewState
    required property bool canExport
    required property bool isExporting
    required property bool isBusy

    signal openProjectRequested()
    signal saveProjectRequested()
    signal exportRequested()
    signal cancelExportRequested()

    readonly property EditorToolbarPresenter presenter: EditorToolbarPresenter {
        workspace: toolbar.workspace
        canExport: toolbar.canExport
        isExporting: toolbar.isExporting
        isBusy: toolbar.isBusy
    }
    readonly property bool wide: rowFit.chosenIndex === 0
    readonly property bool actionsWide: actionFit.chosenIndex === 0

    implicitHeight: wide ? Math.max(titleText.implicitHeight, statusText.implicitHeight, actions.height)
                         : titleText.implicitHeight + 8 + statusText.implicitHeight + 8 + actions.height

    FirstThatFits {
        id: rowFit
        idealWidths: [titleText.implicitWidth + 10 + statusText.implicitWidth + 10 + 12 + actionFit.wideWidth, 0]
        availableWidth: toolbar.width
    }
    FirstThatFits {
        id: actionFit
        readonly property real wideWidth: fileRow.implicitWidth + 6 + exportRow.implicitWidth
        idealWidths: [wideWidth, 0]
        availableWidth: toolbar.wide ? actionFit.wideWidth : toolbar.width
    }

    StudioText {
        id: titleText
        objectName: "title"
        y: toolbar.wide ? (toolbar.height - height) / 2 : 0
        width: Math.min(implicitWidth, toolbar.width)
        text: toolbar.presenter.title
        size: 13.5
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    StudioText {
        id: statusText
        objectName: "summary"
        x: toolbar.wide ? titleText.width + 10 : 0
        y: toolbar.wide ? (toolbar.height - height) / 2 : titleText.height + 8
        width: Math.min(implicitWidth, toolbar.width - x)
        text: toolbar.presenter.summary
        size: 10.5
        weight: Font.Medium
        monospaced: true
        color: RivudadiRudozi.secondaryText
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Item {
        id: actions
        objectName: "actions"
        x: toolbar.wide ? toolbar.width - width : 0
        y: toolbar.wide ? (toolbar.height - height) / 2 : statusText.y + statusText.height + 8
        width: toolbar.actionsWide ? actionFit.wideWidth : Math.max(fileRow.implicitWidth, exportRow.implicitWidth)
        height: toolbar.actionsWide ? Math.max(fileRow.implicitHeight, exportRow.implicitHeight)
                                    : exportRow.implicitHeight + 8 + fileRow.implicitHeight

        Row {
            id: fileRow
            x: 0
            y: toolbar.actionsWide ? (actions.height - height) / 2 : exportRow.height + 8
            spacing: 6

            EditorIconButton {
                objectName: "openButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltipSide: TooltipController.Below
                symbol: "folder"
                tooltip: "Open another project."
                onClicked: toolbar.openProjectRequested()
            }
            EditorIconButton {
                objectName: "saveButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltipSide: TooltipController.Below
                symbol: "square.and.arrow.down"
                tooltip: "Save the current project."
                onClicked: toolbar.saveProjectRequested()
            }
            EditorIconButton {
                objectName: "undoButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltipSide: TooltipController.Below
                symbol: "arrow.uturn.backward"
                tooltip: "Undo the last edit."
                enabled: toolbar.workspace.canUndo
                onClicked: toolbar.workspace.undo()
            }
            EditorIconButton {
                objectName: "redoButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltipSide: TooltipController.Below
                symbol: "arrow.uturn.forward"
                tooltip: "Redo the last undone edit."
                enabled: toolbar.workspace.canRedo
                onClicked: toolbar.workspace.redo()
            }
            EditorIconButton {
                objectName: "shortcutReferenceButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltipSide: TooltipController.Below
                symbol: "keyboard"
                tooltip: "Show the current shortcut reference."
                onClicked: toolbar.viewState.presentShortcutReference()
            }
        }

        Row {
            id: exportRow
            x: toolbar.actionsWide ? fileRow.width + 6 : 0
            y: toolbar.actionsWide ? (actions.height - height) / 2 : 0
            spacing: 6

            // The export-aspect menu: the aspect symbol, the ratio over the preset's name.
            AbstractButton {
                id: menuButton
                anchors.verticalCenter: parent.verticalCenter
                objectName: "exportPresetMenu"
                // A click leaves the focus where it was (Qt 6.4's qmllint does not know the policy's type).
                // qmllint disable
                focusPolicy: Qt.TabFocus
                // qmllint enable
                leftPadding: 10
                rightPadding: 10
                topPadding: 7
                bottomPadding: 7
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                Accessible.name: toolbar.presenter.exportRatio + " " + toolbar.presenter.exportPresetName
                onClicked: presetMenu.openBelow(menuButton, false)

                background: Rectangle {
                    radius: 12
                    color: RivudadiRudozi.insetBackground
                    border.width: 1
                    border.color: RivudadiRudozi.insetBorder
                }
                contentItem: Row {
                    spacing: 6

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "aspectratio"
                        size: 11
                        color: RivudadiRudozi.primaryText
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1

                        StudioText {
                            objectName: "exportRatio"
                            text: toolbar.presenter.exportRatio
                            size: 11.5
                            weight: Font.DemiBold
                            color: RivudadiRudozi.primaryText
                        }
                        StudioText {
                            objectName: "exportPresetName"
                            text: toolbar.presenter.exportPresetName
                            size: 9.5
                            weight: Font.Medium
                            color: RivudadiRudozi.secondaryText
                        }
                    }
                }

                StudioHelp {
                    preferredSide: TooltipController.Below
                    text: "Choose the export aspect before rendering."
                }

                // The check follows the workspace's selected preset: nothing in the menu holds a
                // state of its own that a repeated choice could break.
                StudioMenu {
                    id: presetMenu
                    objectName: "exportPresetMenuItems"
                    // Qt 6.4's qmllint does not see a list's array methods (a gap of the linter).
                    // qmllint disable
                    entries: toolbar.presenter.presetItems.map(item => ({
                                key: item.id,
                                text: item.text,
                                checked: item.checked
                            }))
                    // qmllint enable
                    onTriggered: key => toolbar.workspace.setExportPreset(key)
                }
            }
            PrimaryButton {
                objectName: "exportButton"
                anchors.verticalCenter: parent.verticalCenter
                title: toolbar.presenter.exportTitle
                iconName: toolbar.presenter.exportIcon
                tone: toolbar.presenter.offersCancel ? StudioButtonTone.Destructive : StudioButtonTone.Cool
                tooltip: toolbar.presenter.exportTooltip
                tooltipSide: TooltipController.Below
                enabled: toolbar.presenter.exportEnabled
                onClicked: toolbar.presenter.offersCancel ? toolbar.cancelExportRequested() : toolbar.exportRequested()
            }
        }
    }
}
