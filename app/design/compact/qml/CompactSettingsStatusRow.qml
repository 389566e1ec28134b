import QtQuick
import Zividadaz.Design

// A status row: a title with its badge (always shown), a summary sentence and an optional
// selectable detail, beside the caller's actions, or above them when the row is too narrow.
CompactSettingsRowFrame {
    id: row

    property string title: ""
    property string summary: ""
    property string badgeTitle: ""
    property int badgeTone: StudioBadgeTone.Neutral
    property string detail: ""

    accessibleLabel: title
    accessibleValue: AccessibilityText.joined([summary, detail, badgeTitle])
    detailIdealWidth: Math.max(titleLine.implicitWidth, summaryText.implicitWidth,
                               detailText.visible ? detailMeasure.naturalWidth : 0)

    detailItems: [
        CompactSettingsTitleLine {
            id: titleLine
            width: parent.width
            text: row.title
            badgeTitle: row.badgeTitle
            badgeTone: row.badgeTone
        },
        StudioText {
            id: summaryText
            objectName: "summary"
            width: parent.width
            text: row.summary
            size: 12.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
            Accessible.ignored: true
        },
        TextEdit {
            id: detailText
            objectName: "detail"
            width: parent.width
            visible: row.detail !== ""
            text: row.detail
            font: Typography.font(11, Font.Medium)
            color: RivudadiRudozi.secondaryText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            Accessible.ignored: true

            // Measures only: no line limit, nothing cut.
            MiddleElider {
                id: detailMeasure
                text: row.detail
                font: detailText.font
                maximumLineCount: 0
            }
        }
    ]
}
