import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// One numbered step of the setup checklist: a marker (the number, or a check mark once done),
// the title with a "Done" or "Next" badge, the detail, and the step's button when it has an
// action.
StudioInset {
    id: row

    property int number: 1
    property recordSetupChecklistStep step

    signal actionHandler(int action)

    cornerRadius: 12

    RowLayout {
        x: 8
        y: 8
        width: row.availableWidth - 16
        implicitHeight: Math.max(marker.height, texts.implicitHeight, stepButton.visible ? stepButton.implicitHeight : 0) + 16
        spacing: 10

        Rectangle {
            id: marker
            objectName: "marker"
            // Qt 6.4's qmllint does not know the type of Layout.alignment (a gap of the linter).
            // qmllint disable
            Layout.alignment: Qt.AlignTop
            // qmllint enable
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            radius: 12
            color: row.step.isComplete ? RivudadiRudozi.withOpacity(RivudadiRudozi.success, 0.2)
                                       : RivudadiRudozi.panelSecondary

            SymbolIcon {
                objectName: "checkmark"
                anchors.centerIn: parent
                visible: row.step.isComplete
                name: "checkmark"
                size: 10.5
                color: RivudadiRudozi.success
            }
            StudioText {
                objectName: "number"
                anchors.centerIn: parent
                visible: !row.step.isComplete
                text: row.number
                size: 10.5
                weight: Font.Bold
                color: RivudadiRudozi.primaryText
            }
        }
        ColumnLayout {
            id: texts
            // Qt 6.4's qmllint does not know the type of Layout.alignment (a gap of the linter).
            // qmllint disable
            Layout.alignment: Qt.AlignTop
            // qmllint enable
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                spacing: 10

                StudioText {
                    objectName: "title"
                    text: row.step.title
                    size: 12.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                StudioBadge {
                    objectName: "statusBadge"
                    title: row.step.isComplete ? "Done" : "Next"
                    tone: row.step.isComplete ? StudioBadgeTone.Success : StudioBadgeTone.Warning
                }
            }
            StudioText {
                objectName: "detail"
                Layout.fillWidth: true
                text: row.step.detail
                size: 11
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Item {
            Layout.preferredWidth: 8
        }
        StudioButton {
            id: stepButton
            objectName: "stepButton"
            // Qt 6.4's qmllint does not know the type of Layout.alignment (a gap of the linter).
            // qmllint disable
            Layout.alignment: Qt.AlignTop
            // qmllint enable
            visible: row.step.hasAction
            text: row.step.buttonTitle
            tone: StudioButtonTone.Ghost
            onClicked: row.actionHandler(row.step.action)
        }
    }
}
