#pragma once

#include "app/design/color/DesignColor.h"
#include "app/design/controls/StudioButtonLook.h"

// The colour and state rules of the shell's own buttons: the hero record button, the compact
// action button, the workspace tab segment and the primary button's tone dot. Free of Qt; the
// views resolve the colours for the window's appearance.
namespace zividadaz::app {

// Text and glyph colour of a tone on the hero and action buttons: dark ink on the bright tones.
DesignColor shellInkColour(StudioButtonTone tone);

// What the hero button's icon tile shows.
enum class HeroGlyph { pulsingSquare, xmark, dot };

struct HeroRecordButtonLook {
  DiagonalFill background;
  DesignColor border;
  DesignColor tileFill;
  DesignColor ink;
  DesignColor shadow;  // clear when disabled
  double shadowRadius = 10;
  double shadowOffsetY = 6;
  double opacity = 1;
  HeroGlyph glyph = HeroGlyph::dot;

  friend bool operator==(const HeroRecordButtonLook&, const HeroRecordButtonLook&) = default;
};

// Fill, border and tile follow the tone; recording changes the glyph to the pulsing square and
// deepens the shadow; disabled fades the button to 0.46 and drops the shadow.
HeroRecordButtonLook heroRecordButtonLook(StudioButtonTone tone, bool isRecording, bool enabled);

struct ShellActionButtonLook {
  DiagonalFill background;
  DesignColor border;
  DiagonalFill iconBackground;
  DesignColor iconColour;
  DesignColor ink;
  double opacity = 1;

  friend bool operator==(const ShellActionButtonLook&, const ShellActionButtonLook&) = default;
};

ShellActionButtonLook shellActionButtonLook(StudioButtonTone tone, bool enabled);

struct WorkspaceTabButtonLook {
  DiagonalFill background;
  DesignColor border;
  DesignColor foreground;

  friend bool operator==(const WorkspaceTabButtonLook&, const WorkspaceTabButtonLook&) = default;
};

// The selected segment is blue with dark text in both appearances.
WorkspaceTabButtonLook workspaceTabButtonLook(bool isSelected);

}  // namespace zividadaz::app
