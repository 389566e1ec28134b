#pragma once

#include <vector>

#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {

// The values a new project starts from: the look of a fresh recording. They differ from the
// readers' defaults (a default-built `TimelineModel`) in the cursor, framing and
// picture-in-picture styles. Stateless; every call gives the same result.
struct PremiumDefaults {
  // The timeline every new recording receives: empty tracks, no trim, whole-frame crop and the
  // new-project styles.
  static TimelineModel timelineModel();
  // The new-project cursor and framing styles, which the default brand kit starts from too.
  static CursorStyle cursorStyle();
  static FramingStyle framingStyle();
};

}  // namespace zividadaz
