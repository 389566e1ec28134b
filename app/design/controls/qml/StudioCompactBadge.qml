import Zividadaz.Design

// The denser badge of the settings rows.
StudioBadge {
    compact: true
}
