import QtQuick
import Zividadaz.Design

// A card of a region list (and the header of a zoom row): the compact card look — content 10
// points in from the sides and 6 from top and bottom on a rounded rectangle of radius 12, filled
// with a diagonal gradient from insetBackground to panelBackground at 0.94 and outlined by a
// 1-point insetBorder — around a header line (title over subtitle, then the `trailing` items at
// the right edge) and, 8 points below it, the card's own controls (`content`, a column with
// 8-point spacing).
//
// A list builds many cards at once, so the card is placed by hand rather than by nested
// positioners: one item per part, no layout pass of its own.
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
    readonly property real headerHeight: Math.max(minimumHeaderHeight, texts.implicitHeight, trailingRow.implicitHeight)
    readonly property bool hasContent: body.children.length > 0

    implicitWidth: 280
    implicitHeight: 6 + headerHeight + (hasContent ? 8 + body.implicitHeight : 0) + 6

    ChromeShape {
        objectName: "cardChrome"
        anchors.fill: parent
        radius: 12
        fillFirst: card.fill.first
        fillSecond: card.fill.second
        borderColor: RivudadiRudozi.insetBorder
    }

    Column {
        id: texts
        objectName: "cardTexts"
        x: 10
        y: 6 + (card.headerHeight - implicitHeight) / 2
        width: Math.max(0, trailingRow.x - 8 - x)
        spacing: 2

        // A tappable summary is also a Tab stop that Space, Return and Enter press.
        activeFocusOnTab: card.summaryTappable
        Keys.enabled: card.summaryTappable
        Keys.onSpacePressed: card.summaryTapped()
        Keys.onReturnPressed: card.summaryTapped()
        Keys.onEnterPressed: card.summaryTapped()
        Accessible.role: Accessible.Button
        Accessible.ignored: !card.summaryTappable
        Accessible.name: card.title
        Accessible.onPressAction: card.summaryTapped()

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
        x: card.width - 10 - width
        y: 6 + (card.headerHeight - height) / 2
        spacing: 8
    }

    Column {
        id: body
        x: 10
        y: 6 + card.headerHeight + 8
        width: card.width - 20
        spacing: 8
        visible: card.hasContent
    }
}
