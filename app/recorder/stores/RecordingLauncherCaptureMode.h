#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// Whether the launcher records a listed capture source or a dragged area of a display.
enum class RecordingLauncherCaptureMode { source, area };

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::RecordingLauncherCaptureMode> {
  static constexpr std::array cases{
      EnumCase<app::RecordingLauncherCaptureMode>{app::RecordingLauncherCaptureMode::source, "source"},
      EnumCase<app::RecordingLauncherCaptureMode>{app::RecordingLauncherCaptureMode::area, "area"}};
};
