import QtQuick
import Zividadaz.Design

// A settings card: a title with an optional badge at its right end, an optional explanatory
// text, then the caller's content (one item or several, 8 apart), padded 12 on a rounded card.
// It takes the full width of its parent (its implicit width is only the header's); its content
// items should take the card's inner width, as the settings rows and stacks do by themselves.
Item {
    id: section

    property string title: ""
    property string badgeTitle: ""
    property int badgeTone: StudioBadgeTone.Neutral
    property string supportingText: ""
    default property alias content: contentColumn.data
    property string accessibleLabel: title
    property string accessibleValue: AccessibilityText.joined([supportingText, badgeTitle])
    property string accessibleHint: ""

    readonly property real padding: 12

    width: parent ? parent.width : implicitWidth
    implicitWidth: header.implicitWidth + 2 * padding
    implicitHeight: stack.implicitHeight + 2 * padding

    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleLabel
    Accessible.description: AccessibilityText.description(accessibleValue, accessibleHint)

    ChromeShape {
        objectName: "chrome"
        anchors.fill: parent
        radius: 16
        fillFirst: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.82)
        fillSecond: RivudadiRudozi.withOpacity(RivudadiRudozi.insetBackground, 0.56)
        borderColor: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.46)
    }

    Column {
        id: stack
        x: section.padding
        y: section.padding
        width: section.width - 2 * section.padding
        spacing: 8

        CompactSettingsTitleLine {
            id: header
            objectName: "header"
            width: parent.width
            text: section.title
            size: 13.5
            color: RivudadiRudozi.primaryText
            badgeTitle: section.badgeTitle
            badgeTone: section.badgeTone
            badgeAtEnd: true
        }
        StudioText {
            objectName: "supportingText"
            width: parent.width
            visible: text !== ""
            text: section.supportingText
            size: 11
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Column {
            id: contentColumn
            width: parent.width
            spacing: 8
        }
    }
}
