import QtQuick
import Zividadaz.Design

// The plain inspector row: an unselected InspectorCompactRow with no spoken overrides, and only
// the row's texts, symbol, tone and action to set.
Item {
    id: utility

    property string title: ""
    property var subtitle
    property var value
    property var badge
    property var icon
    property int tone: StudioBadgeTone.Neutral
    property var action

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    // Sized by bindings, not anchors: anchors take hold only once the row is complete, and its
    // texts, laid out first at no width and then at their natural one, would be laid out a third
    // time at the row's.
    InspectorCompactRow {
        id: row
        objectName: "row"
        width: utility.width
        height: utility.height
        title: utility.title
        subtitle: utility.subtitle
        value: utility.value
        badge: utility.badge
        icon: utility.icon
        tone: utility.tone
        action: utility.action
    }
}
