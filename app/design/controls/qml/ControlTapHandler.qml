import QtQuick

// The tap of a hand-made control (a chip, a switch, a row, a menu entry): it takes the press for
// itself, so nothing that lies under the control sees the press or the release. A plain
// TapHandler only watches the press alongside whatever lies beneath; inside a popup (a menu, a
// popover) the control under the popup then acts on the same click. Like a button, the tap
// happens when the press is released inside the control.
//
//   ControlTapHandler { onTapped: chip.activate() }
TapHandler {
    gesturePolicy: TapHandler.ReleaseWithinBounds
}
