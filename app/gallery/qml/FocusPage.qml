import QtQuick
import QtQuick.Controls
import Zividadaz.Design

// Every focusable component of the design system as the keyboard's focus shows it: the two-tone
// ring just outside the control's shape. (In a window the ring follows the focus and hides while
// the window is inactive; here each component has one of its own, shown in any window.)
PageLayout {
    title: "Keyboard focus"

    Showcase {
        title: "Buttons, field, switches"
        note: "Each control with the focus ring it shows after Tab or Backtab; a click shows none."

        // The rings sit beside the controls, in the frame that holds both.
        Item {
            implicitWidth: controls.width + 16
            implicitHeight: controls.height + 16

            Flow {
                id: controls
                x: 8
                y: 8
                width: 860
                spacing: 24

                StudioButton {
                    id: button
                    text: "Continue"
                }
                StudioUtilityButton {
                    id: utility
                    text: "Reset To Defaults"
                }
                StudioField {
                    id: field
                    width: 180
                    TextField {
                        width: parent.width
                        background: null
                        padding: 0
                        placeholderText: "Folder name"
                        placeholderTextColor: RivudadiRudozi.tertiaryText
                    }
                }
                StudioSwitch {
                    id: studioSwitch
                    checked: true
                }
                CompactSwitch {
                    id: compactSwitch
                }
                StudioCheckBox {
                    id: checkBox
                    text: "Show cursor"
                }
                StudioCheckBox {
                    id: checkedBox
                    text: "Show clicks"
                    checked: true
                }
            }
            FocusRing {
                showsInInactiveWindow: true
                target: button
            }
            FocusRing {
                showsInInactiveWindow: true
                target: utility
            }
            FocusRing {
                showsInInactiveWindow: true
                target: field
            }
            FocusRing {
                showsInInactiveWindow: true
                target: studioSwitch
            }
            FocusRing {
                showsInInactiveWindow: true
                target: compactSwitch
            }
            FocusRing {
                showsInInactiveWindow: true
                target: checkBox
            }
            FocusRing {
                showsInInactiveWindow: true
                target: checkedBox
            }
        }
    }

    Showcase {
        title: "Compact kit"
        note: "A row, a chip, a title chip, a disclosure header and a stepper's button, each focused."

        Item {
            implicitWidth: kit.width + 16
            implicitHeight: kit.height + 16

            Column {
                id: kit
                x: 8
                y: 8
                width: 360
                spacing: 14

                InspectorCompactRow {
                    id: row
                    width: parent.width
                    title: "Crop"
                    subtitle: "Trim the edges"
                    action: function () {}
                }
                Row {
                    spacing: 14
                    InspectorCompactChip {
                        id: chip
                        title: "Soft"
                        subtitle: "Gentle easing"
                        action: function () {}
                    }
                    InspectorCompactTitleChip {
                        id: titleChip
                        title: "Wide"
                        fillsWidth: false
                    }
                }
                InspectorCompactDisclosure {
                    id: disclosure
                    width: parent.width
                    title: "Advanced"
                    badge: "On"
                }
                InspectorCompactStepper {
                    id: stepper
                    width: parent.width
                    title: "Size"
                    subtitle: "Of the drawn cursor"
                    value: 1.5
                    from: 0.5
                    to: 3
                    step: 0.25
                    format: function (v) {
                        return v.toFixed(2) + "x";
                    }
                }
            }
            FocusRing {
                showsInInactiveWindow: true
                target: row
            }
            // The chip's body and the disclosure's header are their first items; the stepper's
            // increase button its fifth.
            FocusRing {
                showsInInactiveWindow: true
                target: chip.children[0]
            }
            FocusRing {
                showsInInactiveWindow: true
                target: titleChip
            }
            FocusRing {
                showsInInactiveWindow: true
                target: disclosure.children[0]
            }
            FocusRing {
                showsInInactiveWindow: true
                target: stepper.children[4]
            }
        }
    }
}
