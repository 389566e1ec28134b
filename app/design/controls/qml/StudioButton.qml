import Zividadaz.Design

// The main push button of toolbars, panels, sheets and inspector actions.
StudioButtonFrame {
    id: control

    property int tone: StudioButtonTone.Primary
    readonly property studioButtonLook look: DesignLooks.studioButton(tone, down, enabled, reduceMotion,
                                                                      RivudadiRudozi.appearance)

    leftPadding: 11
    rightPadding: 11
    topPadding: 7
    bottomPadding: 7
    minimumHeight: 32
    cornerRadius: 10

    opacity: look.opacity
    pressScale: look.scale
    foreground: look.foreground
    fillFirst: look.fillFirst
    fillSecond: look.fillSecond
    borderColor: look.border
    highlightColor: look.highlight
    shadowColor: look.shadow
    shadowRadius: look.shadowRadius
    shadowOffsetY: look.shadowOffsetY
}
