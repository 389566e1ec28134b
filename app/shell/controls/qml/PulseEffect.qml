import QtQuick
import Zividadaz.Design
import Zividadaz.Shell

// Makes its one content item breathe while active: it swings between rest and scale 1.08 at
// opacity 0.72, each way in 0.9 s, and stays still when motion is reduced. The item is as large
// as its content and scales about its centre.
Item {
    id: effect

    property bool isActive: false
    property bool reduceMotion: MotionPreference.reduceMotion
    readonly property bool isPulsing: driver.isPulsing

    // Qt 6.4's qmllint does not know the type of childrenRect (a gap of the linter).
    // qmllint disable
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    // qmllint enable
    scale: driver.scale
    opacity: driver.opacity

    PulseEffectDriver {
        id: driver
        isActive: effect.isActive
        reduceMotion: effect.reduceMotion
    }
}
