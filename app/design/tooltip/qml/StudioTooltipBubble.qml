import QtQml
import QtQuick
import Zividadaz.Design

// The floating help bubble of one control: wrapped text on a rounded card with a soft shadow,
// placed and shown by its controller. It takes no input and is hidden from assistive technology.
Item {
    id: bubble
    objectName: "tooltipBubble"

    required property TooltipController controller
    readonly property bool reduceMotion: controller.reduceMotion

    // The text wraps within 180 to 280 points, following the control's width.
    readonly property real textWidth: Math.max(180, Math.min(280, (controller.target ? controller.target.width : 0) - 24))

    x: controller.bubbleX
    y: controller.bubbleY
    width: textWidth + 24
    height: label.implicitHeight + 20
    visible: opacity > 0
    opacity: controller.shown ? 1 : 0
    // The appearing scale grows away from the control.
    transformOrigin: controller.side === TooltipController.Below ? Item.Top
                     : controller.side === TooltipController.Left ? Item.Right
                     : controller.side === TooltipController.Right ? Item.Left
                     : controller.side === TooltipController.AtPointer ? Item.TopLeft
                     : Item.Bottom
    Accessible.ignored: true

    // Qt 6.4's qmllint knows neither the easing curve type nor Connections (gaps of the linter).
    // qmllint disable
    Behavior on opacity {
        enabled: bubble.controller.transition !== TooltipController.Instant
        NumberAnimation {
            duration: bubble.controller.shown ? (bubble.reduceMotion ? 120 : 240) : 100
            easing.type: bubble.controller.shown && !bubble.reduceMotion ? Easing.OutCubic : Easing.OutQuad
        }
    }
    NumberAnimation {
        id: grow
        target: bubble
        property: "scale"
        from: 0.96
        to: 1
        duration: 240
        easing.type: Easing.OutBack
        easing.overshoot: 0.6
    }
    Connections {
        target: bubble.controller
        function onShownChanged() {
            grow.stop();
            bubble.scale = 1;
            if (bubble.controller.shown && !bubble.reduceMotion)
                grow.start();
        }
    }
    // qmllint enable

    ChromeShape {
        anchors.fill: parent
        radius: 14
        fillFirst: RivudadiRudozi.withOpacity(RivudadiRudozi.panelSecondary, 0.96)
        fillSecond: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBackground, 0.98)
        borderColor: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.78)
        highlightColor: "transparent"
        shadowColor: RivudadiRudozi.withOpacity(RivudadiRudozi.shadow, 0.4)
        shadowRadius: 18
        shadowOffsetY: 12
    }

    FontMetrics {
        id: metrics
        font: label.font
    }

    StudioText {
        id: label
        objectName: "tooltipText"
        x: 12
        y: 10
        width: bubble.textWidth
        text: bubble.controller.displayText
        size: 12.5
        weight: Font.DemiBold
        color: RivudadiRudozi.primaryText
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: metrics.height + 1.5
    }
}
