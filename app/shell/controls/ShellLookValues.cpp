#include "app/shell/controls/ShellLookValues.h"

#include "app/design/controls/DesignEnums.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace {

QColor resolved(const DesignColor& colour, Appearance appearance) { return toQColor(colour.resolve(appearance)); }

Appearance appearanceOf(int appearance) { return RivudadiRudozi::appearanceFromQml(appearance); }

}  // namespace

HeroRecordButtonLookValue::HeroRecordButtonLookValue(const HeroRecordButtonLook& look, Appearance appearance)
    : fillFirst(resolved(look.background.first, appearance)),
      fillSecond(resolved(look.background.second, appearance)),
      border(resolved(look.border, appearance)),
      tileFill(resolved(look.tileFill, appearance)),
      ink(resolved(look.ink, appearance)),
      shadow(resolved(look.shadow, appearance)),
      shadowRadius(look.shadowRadius),
      shadowOffsetY(look.shadowOffsetY),
      opacity(look.opacity),
      glyph(static_cast<int>(look.glyph)) {}

ShellActionButtonLookValue::ShellActionButtonLookValue(const ShellActionButtonLook& look, Appearance appearance)
    : fillFirst(resolved(look.background.first, appearance)),
      fillSecond(resolved(look.background.second, appearance)),
      border(resolved(look.border, appearance)),
      iconFillFirst(resolved(look.iconBackground.first, appearance)),
      iconFillSecond(resolved(look.iconBackground.second, appearance)),
      iconColour(resolved(look.iconColour, appearance)),
      ink(resolved(look.ink, appearance)),
      opacity(look.opacity) {}

WorkspaceTabButtonLookValue::WorkspaceTabButtonLookValue(const WorkspaceTabButtonLook& look, Appearance appearance)
    : fillFirst(resolved(look.background.first, appearance)),
      fillSecond(resolved(look.background.second, appearance)),
      border(resolved(look.border, appearance)),
      foreground(resolved(look.foreground, appearance)) {}

ShellStripLookValue::ShellStripLookValue(const ShellStripLook& look, Appearance appearance)
    : fillFirst(resolved(look.background.first, appearance)),
      fillSecond(resolved(look.background.second, appearance)),
      border(resolved(look.border, appearance)),
      divider(resolved(look.divider, appearance)),
      cornerRadius(look.cornerRadius),
      padding(look.padding),
      dividerInset(look.dividerInset) {}

HeroRecordButtonLookValue ShellLooks::heroRecordButton(int tone, bool isRecording, bool enabled, int appearance) {
  return {heroRecordButtonLook(qml::studioButtonTone(tone), isRecording, enabled), appearanceOf(appearance)};
}

ShellActionButtonLookValue ShellLooks::shellActionButton(int tone, bool enabled, int appearance) {
  return {shellActionButtonLook(qml::studioButtonTone(tone), enabled), appearanceOf(appearance)};
}

WorkspaceTabButtonLookValue ShellLooks::workspaceTabButton(bool isSelected, int appearance) {
  return {workspaceTabButtonLook(isSelected), appearanceOf(appearance)};
}

ShellStripLookValue ShellLooks::strip(bool readout, bool vertical, int appearance) {
  return {shellStripLook(readout ? ShellStrip::readout : ShellStrip::workflowStep,
                         vertical ? ShellStripAxis::vertical : ShellStripAxis::horizontal),
          appearanceOf(appearance)};
}

QColor ShellLooks::readoutTone(int tone, int appearance) {
  return resolved(readoutToneColour(qml::studioBadgeTone(tone)), appearanceOf(appearance));
}

}  // namespace zividadaz::app
