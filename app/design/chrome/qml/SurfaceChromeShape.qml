import QtQuick
import Zividadaz.Design

// A container's chrome drawn from its look: the surface, panel, inset or field of SurfaceChrome.
ChromeShape {
    property int chrome: SurfaceChrome.Surface
    readonly property surfaceChromeLook look: DesignLooks.surfaceChrome(chrome, RivudadiRudozi.appearance)

    fillFirst: look.fillFirst
    fillMiddle: look.fillMiddle
    fillSecond: look.fillSecond
    borderColor: look.border
    highlightColor: look.highlight
    highlightWidth: look.highlightWidth
    shadowColor: look.shadow
    shadowRadius: look.shadowRadius
    shadowOffsetY: look.shadowOffsetY
}
