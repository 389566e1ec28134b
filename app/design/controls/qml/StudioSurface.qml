import QtQuick
import Zividadaz.Design

// The raised surface behind every panel; on its own it takes the size it is given.
SurfaceChromeShape {
    id: surface
    property alias cornerRadius: surface.radius

    chrome: SurfaceChrome.Surface
}
