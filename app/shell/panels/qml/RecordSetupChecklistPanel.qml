import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// The setup checklist of the Record tab: a header with the progress badge ("Ready to record" or
// "2/4 complete") and one numbered row per step. Padded 10 all round and as high as its rows. A
// click on a step's button emits `actionHandler` with its action; the panel changes nothing itself.
StudioInset {
    id: panel

    // recordSetupChecklistStep values, in display order.
    property var steps: []

    signal actionHandler(int action)

    cornerRadius: 14
    leftPadding: 10
    rightPadding: 10
    topPadding: 10
    bottomPadding: 10

    Column {
        width: panel.availableWidth
        spacing: 8

        RowLayout {
            id: header
            width: parent.width
            spacing: 10

            ColumnLayout {
                spacing: 3

                StudioText {
                    objectName: "eyebrow"
                    text: "Setup"
                    size: 10
                    weight: Font.DemiBold
                    tracking: 0.7
                    color: RivudadiRudozi.tertiaryText
                }
                StudioText {
                    objectName: "heading"
                    text: "Before you record"
                    size: 13.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            StudioBadge {
                objectName: "summaryBadge"
                title: WorkflowPanels.checklistSummaryTitle(panel.steps)
                tone: WorkflowPanels.checklistSummaryTone(panel.steps)
            }
        }
        Column {
            id: rowColumn
            objectName: "rows"
            width: parent.width
            visible: rows.count > 0
            spacing: 8

            Repeater {
                id: rows
                model: panel.steps

                SetupChecklistRow {
                    required property var modelData
                    required property int index

                    objectName: "checklistRow"
                    width: parent ? parent.width : 0
                    number: index + 1
                    step: modelData
                    onActionHandler: action => panel.actionHandler(action)
                }
            }
        }
    }
}
