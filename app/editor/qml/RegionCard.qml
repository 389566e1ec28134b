import QtQuick
import Zividadaz.Design

// A card of a region list (and the header of a zoom row): the compact card look — content 10
// points in from the sides and 6 from top and bottom on a rounded rectangle of radius 12, filled
// with a diagonal gradient from insetBackground to panelBackground at 0.94 and outlined by a
// 1-point insetBorder — around a column with 8-point spacing: a header line (title over subtitle,
// then the `trailing` items at the right edge) and the card's own controls (`content`).
Item {
    id: card

    property string title: ""
    property string subtitle: ""
    // At most this many lines of subtitle.
    property int subtitleLines: 2
    property real minimumHeaderHeight: 0
    // Items at the header's right edge (a delete button, a switch, a chevron).
    default property alias content: body.data
    property alias trailing: trailingRow.data
    // Whether a tap on the header's texts emits `summaryTapped`.
    property bool summaryTappable: false

    signal summaryTapped()
    readonly property diagonalFill fill: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance)

    implicitWidth: 280
    implicitHeight: column.implicitHeight + 12

    ChromeShape {
        objectName: "cardChrome"
        anchors.fill: parent
        radius: 12
        fillFirst: card.fill.first
        fillSecond: card.fill.second
        borderColor: RivudadiRudozi.insetBorder
        borderWidth: 1
    }

    Column {
        id: column
        x: 10
        y: 6
        width: card.width - 20
        spacing: 8

        Item {
            id: header
            width: parent.width
            implicitHeight: Math.max(card.minimumHeaderHeight, texts.implicitHeight, trailingRow.implicitHeight)

            Column {
                id: texts
                objectName: "cardTexts"
                anchors.left: parent.left
                anchors.right: trailingRow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                TapHandler {
                    enabled: card.summaryTappable
                    onTapped: card.summaryTapped()
                }

                StudioText {
                    objectName: "cardTitle"
                    width: parent.width
                    text: card.title
                    size: 11.5
                    weight: Font.DemiBold
                    color: RivudadiRudozi.primaryText
                    elide: Text.ElideRight
                }
                StudioText {
                    objectName: "cardSubtitle"
                    width: parent.width
                    visible: text.length > 0
                    text: card.subtitle
                    size: 10
                    weight: Font.Medium
                    color: RivudadiRudozi.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: card.subtitleLines
                    elide: Text.ElideRight
                }
            }
            Row {
                id: trailingRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
            }
        }

        Column {
            id: body
            width: parent.width
            spacing: 8
            visible: children.length > 0
        }
    }
}
