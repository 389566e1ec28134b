import QtQuick
import QtQuick.Templates as T
import Zividadaz.Design

// A container of one content item drawn with a SurfaceChrome, exactly the content's size plus the
// chrome's own padding; only a shadow reaches outside.
T.Pane {
    id: pane
    property int chrome: SurfaceChrome.Panel
    property real cornerRadius: 0
    readonly property surfaceChromeLook look: DesignLooks.surfaceChrome(chrome, RivudadiRudozi.appearance)

    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: look.verticalPadding
    bottomPadding: look.verticalPadding
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)

    background: SurfaceChromeShape {
        objectName: "chrome"
        chrome: pane.chrome
        radius: pane.cornerRadius
    }
}
