import QtQuick
import Zividadaz.Design

// The inspector's track picker wrapped within the strip's width, outlined.
Rectangle {
    id: strip
    height: wrap.height
    color: "transparent"
    border.color: RivudadiRudozi.panelBorder

    InspectorCompactWrapLayout {
        id: wrap
        width: strip.width
        itemSpacing: 6
        rowSpacing: 6

        Repeater {
            model: ["Zoom", "Crop", "Speed", "Cursor", "Typing", "Annotations", "Audio", "Framing", "Watermark",
                    "Camera PiP", "Motion Blur"]
            delegate: InspectorCompactChip {
                required property string modelData
                required property int index
                title: modelData
                isSelected: index === 3
                showsSelectionIndicator: true
                action: function() {}
            }
        }
    }
}
