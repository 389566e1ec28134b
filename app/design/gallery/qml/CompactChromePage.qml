import QtQuick
import Zividadaz.Design

// The compact components' chrome: chips by tone and selection, and the row, disclosure and value
// badge backgrounds, at the compact metrics.
PageLayout {
    id: page
    title: "Compact chrome"

    component ChipSample: Item {
        id: chip
        property bool selected: false
        property int tone: StudioBadgeTone.Neutral
        property string label: ""

        implicitWidth: chipText.implicitWidth + 2 * InspectorCompactMetrics.chipHorizontalPadding
        implicitHeight: Math.max(InspectorCompactMetrics.chipMinHeight,
                                 chipText.implicitHeight + 2 * InspectorCompactMetrics.chipVerticalPadding)

        ChromeShape {
            anchors.fill: parent
            radius: InspectorCompactMetrics.chipCornerRadius
            fillFirst: InspectorCompactChrome.chipBackground(chip.selected, RivudadiRudozi.appearance).first
            fillSecond: InspectorCompactChrome.chipBackground(chip.selected, RivudadiRudozi.appearance).second
            borderColor: InspectorCompactChrome.chipBorderColor(chip.selected, chip.tone, RivudadiRudozi.appearance)
        }
        StudioText {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            size: 11
            weight: Font.DemiBold
            color: InspectorCompactChrome.chipForegroundColor(chip.selected, chip.tone, RivudadiRudozi.appearance)
        }
    }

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

                    ChipSample { tone: chipRow.modelData.tone; label: chipRow.modelData.name }
                    ChipSample { tone: chipRow.modelData.tone; label: chipRow.modelData.name + ", selected"; selected: true }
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
