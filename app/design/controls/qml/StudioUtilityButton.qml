import Zividadaz.Design

// The smaller, flatter button of secondary actions (settings, shortcut sheets): no highlight,
// no shadow, only as high as its label plus 10.
StudioButtonFrame {
    id: control

    property int tone: StudioUtilityButtonTone.Subtle
    readonly property studioUtilityButtonLook look: DesignLooks.studioUtilityButton(tone, down, enabled, reduceMotion,
                                                                                    RivudadiRudozi.appearance)

    leftPadding: 9
    rightPadding: 9
    topPadding: 5
    bottomPadding: 5
    cornerRadius: 8

    opacity: look.opacity
    pressScale: look.scale
    foreground: look.foreground
    fillFirst: look.fillFirst
    fillSecond: look.fillSecond
    borderColor: look.border
}
