#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "app/recorder/capture/LiveCursorStateMonitoring.h"

namespace zividadaz::app {

// What decides whether a cursor sample is new: its appearance, visibility and position to a
// tenth of a point (rounded, halves away from zero).
struct LiveCursorSignature {
  std::string appearanceID;
  bool visible = true;
  std::int64_t locationX = 0;
  std::int64_t locationY = 0;

  static std::int64_t tenthsOfPoint(double value) noexcept { return std::llround(value * 10); }
  static LiveCursorSignature of(const LiveCursorStateSample& sample) {
    return {sample.appearance.identifier, sample.visible, tenthsOfPoint(sample.location.x),
            tenthsOfPoint(sample.location.y)};
  }

  friend bool operator==(const LiveCursorSignature&, const LiveCursorSignature&) = default;
};

}  // namespace zividadaz::app
