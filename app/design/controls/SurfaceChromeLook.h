#pragma once

#include <optional>

#include "app/design/color/DesignColor.h"

namespace zividadaz::app {

// The four containers of every window: the raised surface behind panels, the panel (the surface
// with a soft drop shadow), the recessed inset and the text-field chrome.
enum class SurfaceChrome { surface, panel, inset, field };

// What a container draws around its content, in points. None of it depends on hover, focus,
// press or the enabled state of the content.
struct SurfaceChromeLook {
  DesignColor fillFirst;                 // top-leading
  std::optional<DesignColor> fillMiddle = std::nullopt;  // half way along the diagonal
  DesignColor fillSecond;                // bottom-trailing
  DesignColor border;                    // line width 1
  DesignColor highlight;                 // the top highlight
  double highlightWidth = 0;
  DesignColor shadow = DesignColor::fixed(kClear);
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double horizontalPadding = 0;  // on each side
  double verticalPadding = 0;

  friend bool operator==(const SurfaceChromeLook&, const SurfaceChromeLook&) = default;
};

SurfaceChromeLook surfaceChromeLook(SurfaceChrome chrome);

}  // namespace zividadaz::app
