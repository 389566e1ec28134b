import QtQuick
import Zividadaz.Design

// The compact components' chrome: chips by tone and selection, and the row, disclosure and value
// badge backgrounds, at the compact metrics.
PageLayout {
    id: page
    title: "Compact chrome"

    component FillSample: Item {
        id: sample
        property diagonalFill fill
        property real cornerRadius: 0
        property string label: ""

        implicitWidth: 180
        implicitHeight: InspectorCompactMetrics.rowMinHeight + 12

        ChromeShape {
            anchors.fill: parent
            radius: sample.cornerRadius
            fillFirst: sample.fill.first
            fillSecond: sample.fill.second
        }
        StudioText {
            anchors.centerIn: parent
            text: sample.label
            size: 11
            color: RivudadiRudozi.primaryText
        }
    }

    Showcase {
        title: "Chips"
        note: "Unselected, then selected, for each tone: a selected chip looks the same whatever its tone."

        Column {
            spacing: 12

            Repeater {
                model: [
                    { tone: StudioBadgeTone.Neutral, name: "Neutral" },
                    { tone: StudioBadgeTone.Accent, name: "Accent" },
                    { tone: StudioBadgeTone.Cool, name: "Cool" },
                    { tone: StudioBadgeTone.Success, name: "Success" },
                    { tone: StudioBadgeTone.Warning, name: "Warning" },
                    { tone: StudioBadgeTone.Danger, name: "Danger" }
                ]
                delegate: Row {
                    id: chipRow
                    required property var modelData
                    spacing: 12

                    InspectorCompactChip { tone: chipRow.modelData.tone; title: chipRow.modelData.name; action: function() {} }
                    InspectorCompactChip {
                        tone: chipRow.modelData.tone
                        title: chipRow.modelData.name + ", selected"
                        isSelected: true
                        action: function() {}
                    }
                }
            }
        }
    }

    Showcase {
        title: "Backgrounds"

        FillSample {
            label: "Row"
            cornerRadius: InspectorCompactMetrics.rowCornerRadius
            fill: InspectorCompactChrome.rowBackground(RivudadiRudozi.appearance)
        }
        FillSample {
            label: "Disclosure"
            cornerRadius: InspectorCompactMetrics.disclosureCornerRadius
            fill: InspectorCompactChrome.disclosureBackground(RivudadiRudozi.appearance)
        }
        FillSample {
            label: "Value badge"
            cornerRadius: InspectorCompactMetrics.valueBadgeCornerRadius
            fill: InspectorCompactChrome.valueBadgeBackground(RivudadiRudozi.appearance)
        }
    }
}
