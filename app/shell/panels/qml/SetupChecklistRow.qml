import QtQuick
import Zividadaz.Design
import Zividadaz.Shell

// One numbered step of the setup checklist: a marker (the number, or a check mark once done),
// the title with a "Done" or "Next" badge, the detail, and the step's button when it has an
// action. Padded 8 all round; as high as its content, the detail wrapped to the lines it needs.
// Placed by hand, not by a layout: a layout keeps a wrapped text's one-line height.
StudioInset {
    id: row

    property int number: 1
    property recordSetupChecklistStep step

    signal actionHandler(int action)

    cornerRadius: 12
    leftPadding: 8
    rightPadding: 8
    topPadding: 8
    bottomPadding: 8

    Item {
        id: content
        // The texts' column: after the 24-wide marker and 10 of spacing, before the button and
        // the spacer of at least 8.
        readonly property real textsX: 34
        readonly property real buttonSpace: stepButton.visible ? 8 + stepButton.implicitWidth : 0

        width: row.availableWidth
        implicitWidth: textsX + Math.max(titleLine.implicitWidth, detail.implicitWidth) + buttonSpace
        implicitHeight: Math.max(marker.height, texts.height, stepButton.visible ? stepButton.height : 0)

        Rectangle {
            id: marker
            objectName: "marker"
            width: 24
            height: 24
            radius: 12
            color: row.step.isComplete ? RivudadiRudozi.withOpacity(RivudadiRudozi.success, 0.2)
                                       : RivudadiRudozi.panelSecondary

            SymbolIcon {
                objectName: "checkmark"
                anchors.centerIn: parent
                visible: row.step.isComplete
                name: "checkmark"
                size: 10.5
                weight: Font.Bold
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
        Column {
            id: texts
            objectName: "texts"
            x: content.textsX
            width: Math.max(0, content.width - content.textsX - content.buttonSpace)
            spacing: 4

            Item {
                id: titleLine
                width: parent.width
                implicitWidth: title.implicitWidth + 10 + statusBadge.implicitWidth
                height: Math.max(title.height, statusBadge.height)

                StudioText {
                    id: title
                    objectName: "title"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, titleLine.width - 10 - statusBadge.width))
                    text: row.step.title
                    size: 12.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                    elide: Text.ElideRight
                }
                StudioBadge {
                    id: statusBadge
                    objectName: "statusBadge"
                    x: title.width + 10
                    anchors.verticalCenter: parent.verticalCenter
                    title: row.step.isComplete ? "Done" : "Next"
                    tone: row.step.isComplete ? StudioBadgeTone.Success : StudioBadgeTone.Warning
                }
            }
            StudioText {
                id: detail
                objectName: "detail"
                width: parent.width
                text: row.step.detail
                size: 11
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                wrapMode: Text.Wrap
            }
        }
        StudioButton {
            id: stepButton
            objectName: "stepButton"
            x: content.width - width
            visible: row.step.hasAction
            text: row.step.buttonTitle
            tone: StudioButtonTone.Ghost
            onClicked: row.actionHandler(row.step.action)
        }
    }
}
