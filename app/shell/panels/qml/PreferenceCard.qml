import QtQuick
import Zividadaz.Design

// A panel with a section header (eyebrow "Workspace", title, subtitle and an optional badge) and
// any content below it, padded by 14 and filling the width it is given.
StudioPanel {
    id: card

    property string title: ""
    property string subtitle: ""
    property var badge
    property int tone: StudioBadgeTone.Neutral
    default property alias content: body.data

    cornerRadius: 22

    Column {
        id: column
        padding: 14
        spacing: 12
        width: card.availableWidth

        StudioSectionHeader {
            objectName: "header"
            width: column.width - 28
            eyebrow: "Workspace"
            title: card.title
            subtitle: card.subtitle
            badge: card.badge
            tone: card.tone
        }
        Item {
            id: body
            objectName: "body"
            width: column.width - 28
            // Qt 6.4's qmllint does not know the type of childrenRect (a gap of the linter).
            // qmllint disable
            implicitHeight: childrenRect.height
            // qmllint enable
            height: implicitHeight
        }
    }
}
