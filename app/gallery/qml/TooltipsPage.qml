import QtQuick
import Zividadaz.Design

// Tooltip bubbles shown at once: in a host, at each edge (clamped 12 inside, below when the room
// above is short), and without a host (above, leading edges aligned).
PageLayout {
    title: "Tooltips"

    component Target: Rectangle {
        id: target
        property string help: ""
        width: 72
        height: 26
        radius: 8
        color: RivudadiRudozi.panelElevated
        border.color: RivudadiRudozi.panelBorder

        StudioHelp {
            id: helpHandler
            text: target.help
        }
        Component.onCompleted: helpHandler.showNow()
    }

    Showcase {
        title: "In a host"
        note: "Controls at the top-left, top-right, bottom-left and bottom-right of a 900 × 300 host."

        StudioTooltipHost {
            width: 900
            height: 300

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: RivudadiRudozi.panelBorder
            }
            Target { x: 4; y: 30; help: "Top left: the room above is short, so the bubble goes below." }
            Target { x: 824; y: 30; help: "Top right: clamped 12 points inside the right edge." }
            Target { x: 4; y: 250; help: "Bottom left: above, 12 points from the left edge." }
            Target { x: 824; y: 250; help: "Bottom right." }
        }
    }

    Showcase {
        title: "Without a host"

        Item {
            width: 400
            height: 110

            Target { x: 10; y: 80; help: "No host: above the control, leading edges aligned." }
        }
    }
}
