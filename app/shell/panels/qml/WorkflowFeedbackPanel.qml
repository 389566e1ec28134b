import QtQuick
import QtQuick.Layouts
import Zividadaz.Design
import Zividadaz.Shell

// The feedback card heading the Record and Editor tabs: a tone badge, the title, the detail line
// and the insight's primary action, if any. Laid out in one row when that fits the width, else
// stacked. A click on the action emits `actionHandler` with it; the card changes nothing itself.
StudioInset {
    id: panel

    property workflowFeedbackInsight insight
    readonly property bool isWide: fit.chosenIndex === 0

    signal actionHandler(int action)

    cornerRadius: 14

    FirstThatFits {
        id: fit
        // The row's ideal width: badge, title or detail at their natural widths, the button.
        idealWidths: [20 + wideBadge.implicitWidth + 12 + Math.max(wideTitle.implicitWidth, wideDetail.implicitWidth)
            + (panel.insight.hasPrimaryAction ? 12 + wideButton.implicitWidth : 0), 0]
        availableWidth: panel.width
    }

    Item {
        implicitWidth: panel.isWide ? wide.implicitWidth + 20 : compact.implicitWidth + 20
        implicitHeight: (panel.isWide ? wide.implicitHeight : compact.implicitHeight) + 20

        RowLayout {
            id: wide
            objectName: "wideArrangement"
            visible: panel.isWide
            x: 10
            y: 10
            width: panel.availableWidth - 20
            spacing: 12

            StudioBadge {
                id: wideBadge
                objectName: "badge"
                title: panel.insight.badgeTitle
                tone: panel.insight.badgeTone
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                StudioText {
                    id: wideTitle
                    objectName: "title"
                    Layout.fillWidth: true
                    text: panel.insight.title
                    size: 13
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                }
                StudioText {
                    id: wideDetail
                    objectName: "detail"
                    Layout.fillWidth: true
                    text: panel.insight.detailLine
                    size: 11
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            StudioButton {
                id: wideButton
                objectName: "actionButton"
                visible: panel.insight.hasPrimaryAction
                text: panel.insight.actionTitle
                tone: panel.insight.actionTone
                onClicked: panel.actionHandler(panel.insight.primaryAction)
            }
        }

        ColumnLayout {
            id: compact
            objectName: "compactArrangement"
            visible: !panel.isWide
            x: 10
            y: 10
            width: panel.availableWidth - 20
            spacing: 10

            RowLayout {
                spacing: 10

                StudioBadge {
                    objectName: "badge"
                    title: panel.insight.badgeTitle
                    tone: panel.insight.badgeTone
                }
                StudioText {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: panel.insight.title
                    size: 13
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                    wrapMode: Text.Wrap
                }
            }
            StudioText {
                objectName: "detail"
                Layout.fillWidth: true
                text: panel.insight.detailLine
                size: 11
                weight: Font.Medium
                color: RivudadiRudozi.secondaryText
                wrapMode: Text.Wrap
            }
            StudioButton {
                objectName: "actionButton"
                visible: panel.insight.hasPrimaryAction
                text: panel.insight.actionTitle
                tone: panel.insight.actionTone
                onClicked: panel.actionHandler(panel.insight.primaryAction)
            }
        }
    }
}
