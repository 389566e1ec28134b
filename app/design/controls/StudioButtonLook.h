#pragma once

#include "app/design/color/DesignColor.h"

namespace zividadaz::app {

enum class StudioButtonTone { primary, secondary, ghost, destructive, cool };
enum class StudioUtilityButtonTone { subtle, accent, destructive };

// What a button's look depends on besides its tone.
struct ButtonState {
  bool pressed = false;
  bool enabled = true;
  bool reduceMotion = false;

  friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// The main button style: a diagonal two-stop fill, a border, a top highlight that fades downwards,
// a tone-coloured shadow and a slight press scale.
struct StudioButtonLook {
  DesignColor fillFirst;   // top-leading stop
  DesignColor fillSecond;  // bottom-trailing stop
  DesignColor border;
  DesignColor highlight;
  DesignColor foreground;
  DesignColor shadow;  // clear when disabled
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double scale = 1;
  double opacity = 1;

  friend bool operator==(const StudioButtonLook&, const StudioButtonLook&) = default;
};

// The smaller, flatter style of secondary actions: no highlight and no shadow.
struct StudioUtilityButtonLook {
  DesignColor fillFirst;
  DesignColor fillSecond;
  DesignColor border;
  DesignColor foreground;
  double scale = 1;
  double opacity = 1;

  friend bool operator==(const StudioUtilityButtonLook&, const StudioUtilityButtonLook&) = default;
};

StudioButtonLook studioButtonLook(StudioButtonTone tone, ButtonState state);
StudioUtilityButtonLook studioUtilityButtonLook(StudioUtilityButtonTone tone, ButtonState state);
// The tone dot beside a primary button's title.
DesignColor primaryButtonDotColour(StudioButtonTone tone);

}  // namespace zividadaz::app
