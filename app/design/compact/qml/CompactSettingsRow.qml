import QtQuick
import Zividadaz.Design

// A settings row: a title (with an optional status badge right after it), an optional value of
// at most two lines and an optional selectable secondary value of at most three lines, cut in
// the middle when longer; the caller's control sits at the row's end, or under the details when
// the row is too narrow for both.
CompactSettingsRowFrame {
    id: row

    property string title: ""
    property string primaryValue: ""
    property string secondaryValue: ""
    property string statusTitle: ""
    property int statusTone: StudioBadgeTone.Neutral

    accessibleLabel: title
    accessibleValue: AccessibilityText.joined([primaryValue, secondaryValue, statusTitle])
    detailIdealWidth: Math.max(titleLine.implicitWidth, primaryText.visible ? primaryText.implicitWidth : 0,
                               secondaryText.visible ? secondaryElider.naturalWidth : 0)

    detailItems: [
        CompactSettingsTitleLine {
            id: titleLine
            width: parent.width
            text: row.title
            badgeTitle: row.statusTitle
            badgeTone: row.statusTone
        },
        StudioText {
            id: primaryText
            objectName: "primaryValue"
            width: parent.width
            visible: row.primaryValue !== ""
            text: row.primaryValue
            size: 13
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        },
        TextEdit {
            id: secondaryText
            objectName: "secondaryValue"
            width: parent.width
            visible: row.secondaryValue !== ""
            text: secondaryElider.elidedText
            font: Typography.font(11.5, Font.Medium)
            color: RivudadiRudozi.secondaryText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            Accessible.ignored: true
            // The text shown may be cut in its middle: a copy takes the whole value it stands for.
            Keys.onPressed: event => {
                if (event.matches(StandardKey.Copy)) {
                    secondaryElider.copy(selectionStart, selectionEnd);
                    event.accepted = true;
                }
            }

            MiddleElider {
                id: secondaryElider
                text: row.secondaryValue
                font: secondaryText.font
                width: secondaryText.width
                maximumLineCount: 3
            }
        }
    ]
}
