#pragma once

#include <vector>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// One tick mark of the preview's bezel: a straight line in view points (origin top-left, y down).
struct BezelTick {
  Vec2 from;
  Vec2 to;

  friend constexpr bool operator==(const BezelTick&, const BezelTick&) = default;
};

// The thin frame drawn around the picture in the preview canvas: a rounded outline 6 points outside
// the content rectangle and tick marks 8 points outside it, like a measuring bezel. Pure; any thread.
struct PreviewScopeBezel {
  PreviewScopeBezel() = delete;

  static constexpr double kOutlineOutset = 6;
  static constexpr double kTickOffset = 8;   // from the content's edge to the tick's outer end
  static constexpr double kTickLength = 14;
  static constexpr double kTickInset = 12;   // from the content's corner to the first tick
  static constexpr double kLeastHorizontalStep = 24;
  static constexpr double kLeastVerticalStep = 22;

  // The tick marks around `content` (view points): along the top and bottom edges every
  // max(width / 6, 24) points from 12 points inside the left edge while 12 points inside the right
  // one; along the left and right edges every max(height / 5, 22) points likewise. A content
  // narrower than 24 points has no top and bottom ticks; exactly 24 has one, centred. A rectangle
  // without area or with a non-finite side has none.
  static std::vector<BezelTick> bezelTicks(const Rect2D& content);
};

}  // namespace zividadaz::app
