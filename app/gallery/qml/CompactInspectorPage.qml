import QtQuick
import Zividadaz.Design

// The compact inspector kit: rows and chips in the six tones, selected or not, with and without a
// subtitle and a badge; section headers; disclosures open and closed; steppers at each bound; and
// a wrapping chip strip at three widths.
PageLayout {
    id: page
    title: "Compact inspector kit"

    readonly property var tones: [
        { tone: StudioBadgeTone.Neutral, name: "Neutral", icon: "play.fill" },
        { tone: StudioBadgeTone.Accent, name: "Accent", icon: "record.circle.fill" },
        { tone: StudioBadgeTone.Cool, name: "Cool", icon: "chevron.down" },
        { tone: StudioBadgeTone.Success, name: "Success", icon: "checkmark.circle.fill" },
        { tone: StudioBadgeTone.Warning, name: "Warning", icon: "play.fill" },
        { tone: StudioBadgeTone.Danger, name: "Danger", icon: "xmark.circle.fill" }
    ]

    Showcase {
        title: "Rows"
        note: "Per tone: with an action (chevron), selected with an action, selected without one (check mark), "
              + "and a plain line with a badge. Then the utility row."

        Repeater {
            model: page.tones
            delegate: Column {
                id: toneRows
                required property var modelData
                width: 300
                spacing: 6

                InspectorCompactRow {
                    width: parent.width
                    title: toneRows.modelData.name + " row"
                    subtitle: "With a subtitle that wraps onto a second line when the row is narrow"
                    value: "1.5x"
                    badge: "Auto"
                    icon: toneRows.modelData.icon
                    tone: toneRows.modelData.tone
                    action: function() {}
                }
                InspectorCompactRow {
                    width: parent.width
                    title: "Selected, with an action"
                    value: "2"
                    icon: toneRows.modelData.icon
                    tone: toneRows.modelData.tone
                    isSelected: true
                    action: function() {}
                }
                InspectorCompactRow {
                    width: parent.width
                    title: "Selected, no action"
                    subtitle: "Marked with a check"
                    tone: toneRows.modelData.tone
                    isSelected: true
                }
                InspectorCompactRow {
                    width: parent.width
                    title: "Badge only"
                    badge: toneRows.modelData.name
                    tone: toneRows.modelData.tone
                }
                InspectorCompactUtilityRow {
                    width: parent.width
                    title: "Utility row"
                    subtitle: ""
                    value: "12"
                    icon: toneRows.modelData.icon
                    tone: toneRows.modelData.tone
                    action: function() {}
                }
                InspectorCompactRow {
                    width: parent.width
                    title: "A title much too long for this row to hold on one line"
                    subtitle: "Empty value and badge are not drawn"
                    value: ""
                    badge: ""
                    tone: toneRows.modelData.tone
                }
            }
        }
    }

    Showcase {
        title: "Chips"
        note: "Per tone: unselected and selected, with and without a subtitle, with a badge, and with the check mark."

        Repeater {
            model: page.tones
            delegate: Column {
                id: toneChips
                required property var modelData
                spacing: 6

                Row {
                    spacing: 6
                    InspectorCompactChip { title: toneChips.modelData.name; tone: toneChips.modelData.tone; action: function() {} }
                    InspectorCompactChip {
                        title: "Selected"
                        tone: toneChips.modelData.tone
                        isSelected: true
                        showsSelectionIndicator: true
                        action: function() {}
                    }
                }
                Row {
                    spacing: 6
                    InspectorCompactChip {
                        title: "Subtitle"
                        subtitle: "Two lines"
                        icon: toneChips.modelData.icon
                        tone: toneChips.modelData.tone
                        action: function() {}
                    }
                    InspectorCompactChip {
                        title: "Badge"
                        subtitle: "Selected"
                        badge: "New"
                        tone: toneChips.modelData.tone
                        isSelected: true
                        showsSelectionIndicator: true
                        action: function() {}
                    }
                }
                InspectorCompactChip {
                    width: 220
                    fillsWidth: true
                    title: "Fills the width"
                    badge: "Pro"
                    tone: toneChips.modelData.tone
                    action: function() {}
                }
            }
        }
    }

    Showcase {
        title: "Value badges and section headers"

        Repeater {
            model: page.tones
            delegate: InspectorCompactValueBadge {
                required property var modelData
                value: modelData.name === "Neutral" ? "0:42.5" : "1.25x"
                tone: modelData.tone
                isMonospaced: modelData.name !== "Cool"
            }
        }
        Specimen {
            caption: "With a badge"
            InspectorCompactSectionHeader {
                width: 320
                eyebrow: "Motion"
                title: "Zoom segments"
                subtitle: "Generated from clusters of clicks; edit them on the timeline."
                badge: "Auto"
                tone: StudioBadgeTone.Accent
            }
        }
        Specimen {
            caption: "Without a badge"
            InspectorCompactSectionHeader {
                width: 320
                eyebrow: "Look"
                title: "Framing"
                subtitle: "Padding, corners and shadow."
            }
        }
    }

    Showcase {
        title: "Disclosures"

        Specimen {
            caption: "Closed"
            InspectorCompactDisclosure {
                width: 300
                title: "Cursor"
                subtitle: "Size, smoothing and highlight"
                badge: "On"
                tone: StudioBadgeTone.Success
                content: Component {
                    StudioText { text: "Never shown" }
                }
            }
        }
        Specimen {
            caption: "Open"
            InspectorCompactDisclosure {
                width: 300
                title: "Typing"
                badge: "3 chips"
                tone: StudioBadgeTone.Cool
                expanded: true
                content: Component {
                    Column {
                        spacing: InspectorCompactMetrics.disclosureContentSpacing
                        InspectorCompactUtilityRow { width: parent.width; title: "Burst gap"; value: "0.6 s" }
                        InspectorCompactUtilityRow { width: parent.width; title: "Hold"; value: "1.2 s" }
                    }
                }
            }
        }
        Specimen {
            caption: "Open, no subtitle or badge"
            InspectorCompactDisclosure {
                width: 300
                title: "Audio"
                expanded: true
                content: Component {
                    StudioText {
                        text: "The content is built each time the panel opens."
                        color: RivudadiRudozi.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    Showcase {
        title: "Steppers"
        note: "At the lower bound, in between with a selected preset, at the upper bound, a stored value above "
              + "the range (shown clamped), equal bounds, and whole numbers."

        Specimen {
            caption: "At the lower bound"
            InspectorCompactStepper {
                width: 300
                title: "Size"
                subtitle: "Of the drawn cursor"
                value: 0.5
                from: 0.5
                to: 3
                step: 0.25
                format: function(value) { return value.toFixed(2); }
            }
        }
        Specimen {
            caption: "A preset selected"
            InspectorCompactStepper {
                width: 300
                title: "Intensity"
                subtitle: "Of the click highlight"
                value: 0.5
                to: 1
                step: 0.1
                tone: StudioBadgeTone.Accent
                presets: [{ title: "Subtle", value: 0.25 }, { title: "Medium", value: 0.5 },
                          { title: "Strong", value: 0.75 }, { title: "Full", value: 1 }]
                format: function(value) { return value.toFixed(2); }
            }
        }
        Specimen {
            caption: "At the upper bound"
            InspectorCompactStepper {
                width: 300
                title: "Scale"
                subtitle: ""
                value: 4
                from: 1
                to: 4
                step: 0.5
                tone: StudioBadgeTone.Cool
                format: function(value) { return value.toFixed(2); }
            }
        }
        Specimen {
            caption: "Stored 5 in 0 to 3"
            InspectorCompactStepper {
                width: 300
                title: "Margin"
                subtitle: "Shown clamped until edited"
                value: 5
                to: 3
                step: 0.25
                tone: StudioBadgeTone.Warning
                format: function(value) { return value.toFixed(2); }
            }
        }
        Specimen {
            caption: "Equal bounds"
            InspectorCompactStepper {
                width: 300
                title: "Chips"
                subtitle: "Fixed"
                value: 2
                from: 2
                to: 2
                format: function(value) { return value + " px"; }
            }
        }
        Specimen {
            caption: "Whole numbers"
            InspectorCompactStepper {
                width: 300
                title: "Border"
                subtitle: "In pixels"
                value: 4
                from: 1
                to: 16
                tone: StudioBadgeTone.Danger
                presets: [{ title: "1", value: 1 }, { title: "4", value: 4 }, { title: "8", value: 8 },
                          { title: "16", value: 16 }, { title: "32", value: 32 }]
                format: function(value) { return value + " px"; }
            }
        }
    }

    Showcase {
        title: "Wrapping strip"
        note: "The inspector's chips at 420, 260 and 140 points; the outline is the width offered."

        Specimen {
            caption: "420 points"
            WrapStrip { width: 420 }
        }
        Specimen {
            caption: "260 points"
            WrapStrip { width: 260 }
        }
        Specimen {
            caption: "140 points"
            WrapStrip { width: 140 }
        }
    }

    Showcase {
        title: "Probes"
        note: "Probed by the tests: an unselected danger chip's border and a selected chip's fill."

        InspectorCompactChip {
            objectName: "probeDangerChip"
            width: 160
            fillsWidth: true
            title: "Danger"
            tone: StudioBadgeTone.Danger
            action: function() {}
        }
        InspectorCompactChip {
            objectName: "probeSelectedChip"
            width: 160
            fillsWidth: true
            title: "On"
            tone: StudioBadgeTone.Warning
            isSelected: true
            action: function() {}
        }
    }
}
