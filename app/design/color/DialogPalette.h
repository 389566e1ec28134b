#pragma once

#include <QPalette>

#include <span>

class QObject;

namespace zividadaz::app {

class RivudadiRudozi;

// The palette of a dialog or menu Qt draws for the application (its widget folder dialog and
// message box, the tray's menu, Qt Quick's file dialog), which would otherwise keep Qt's light
// colours in the dark appearance:
// the application's colours of the appearance shown, opaque, in every role those dialogs paint a
// surface or a text with. Every text role reads at 4.5:1 or more on the surfaces it is drawn on.
// The selection is a tint of the strong accent under the ordinary text, which reads on it in both
// appearances: Qt Quick's dialog draws the selected text on a faint blend of that tint, where the
// white of a usual selection would vanish.
QPalette dialogPalette(const RivudadiRudozi& colours);

// A palette role by the name Qt Quick's palettes give it.
struct DialogPaletteRole {
  const char* name;
  QPalette::ColorRole role;
};
std::span<const DialogPaletteRole> dialogPaletteRoles();

// Gives a Qt Quick palette (a popup's `palette` object) the colours of `palette`, its disabled
// texts included.
void paintQuickPalette(QObject& quickPalette, const QPalette& palette);

}  // namespace zividadaz::app
