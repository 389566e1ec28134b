import Zividadaz.Design

// Heads a group of controls inside an inspector module: the section header at the compact type
// scale.
StudioSectionHeader {
    compact: true
}
