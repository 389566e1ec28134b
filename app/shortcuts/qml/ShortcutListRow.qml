import QtQuick
import Zividadaz.Design
import Zividadaz.Shortcuts

// One line of a shortcut list: a title over its explanation at the left, the caller's binding
// (a button or a plain label) at the right, at least 8 beyond the text, padded 4 above and below.
Item {
    id: row

    property string title: ""
    property string detail: ""
    property real textSpacing: 3
    // Centre the two sides on each other instead of aligning their tops.
    property bool centred: false
    default property alias trailing: trailingHolder.data

    // Spacing 12 on both sides of a spacer of at least 8.
    readonly property real gap: 32
    readonly property real contentHeight: Math.max(texts.height, trailingHolder.height)

    width: parent ? parent.width : implicitWidth
    implicitWidth: Math.max(titleText.implicitWidth, detailText.implicitWidth) + gap + trailingHolder.width
    implicitHeight: contentHeight + 8

    Column {
        id: texts
        y: 4 + (row.centred ? (row.contentHeight - height) / 2 : 0)
        width: Math.max(0, row.width - row.gap - trailingHolder.width)
        spacing: row.textSpacing

        StudioText {
            id: titleText
            objectName: "title"
            width: parent.width
            text: row.title
            size: 12.5
            weight: Font.DemiBold
            color: RivudadiRudozi.primaryText
            wrapMode: Text.Wrap
        }
        StudioText {
            id: detailText
            objectName: "detail"
            width: parent.width
            text: row.detail
            size: 11
            weight: Font.Medium
            color: RivudadiRudozi.secondaryText
            wrapMode: Text.Wrap
        }
    }
    Row {
        id: trailingHolder
        x: row.width - width
        y: 4 + (row.centred ? (row.contentHeight - height) / 2 : 0)
    }
}
