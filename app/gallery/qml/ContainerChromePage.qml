import QtQuick
import QtQuick.Controls.Basic
import Zividadaz.Design

// The container chrome: surface, panel and inset at three radii, and the text-field chrome idle,
// focused and disabled (the chrome is the same in all three).
PageLayout {
    title: "Panels, insets and fields"

    component Content: Item {
        id: content
        property string label: ""
        implicitWidth: 150
        implicitHeight: 80

        StudioText {
            anchors.centerIn: parent
            text: content.label
            size: 11
            color: RivudadiRudozi.secondaryText
        }
    }

    Showcase {
        title: "Surface, panel and inset"
        note: "Radii 0, 12 and 22. Only the panel casts a shadow; the surface's top highlight nearly vanishes in the dark appearance."

        Repeater {
            model: [0, 12, 22]
            delegate: Row {
                id: radiusRow
                required property real modelData
                spacing: 24

                Specimen {
                    caption: "surface " + radiusRow.modelData
                    StudioSurface { width: 150; height: 80; cornerRadius: radiusRow.modelData }
                }
                Specimen {
                    caption: "panel " + radiusRow.modelData
                    StudioPanel {
                        objectName: "panel" + radiusRow.modelData
                        cornerRadius: radiusRow.modelData
                        Content { label: "Panel content" }
                    }
                }
                Specimen {
                    caption: "inset " + radiusRow.modelData
                    StudioInset {
                        cornerRadius: radiusRow.modelData
                        Content { label: "Inset content" }
                    }
                }
            }
        }
    }

    Showcase {
        title: "Field"
        note: "Idle, focused and disabled, with the plain text field the app puts in it: the chrome does not change."

        Specimen {
            caption: "idle"
            StudioField {
                cornerRadius: 10
                TextField { background: null; padding: 0; implicitWidth: 180; text: "Project title" }
            }
        }
        Specimen {
            caption: "focused"
            StudioField {
                cornerRadius: 10
                TextField {
                    background: null
                    padding: 0
                    implicitWidth: 180
                    text: "Focused"
                    Component.onCompleted: forceActiveFocus()
                }
            }
        }
        Specimen {
            caption: "disabled"
            StudioField {
                cornerRadius: 10
                enabled: false
                TextField { background: null; padding: 0; implicitWidth: 180; text: "Disabled" }
            }
        }
    }
}
