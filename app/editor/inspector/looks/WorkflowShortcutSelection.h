#pragma once

#include <vector>

#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "engine/timeline/styles/CameraPiPStyle.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/timeline/styles/FramingStyle.h"
#include "engine/timeline/styles/MotionBlurStyle.h"
#include "engine/timeline/tracks/TypingTrack.h"
#include "engine/timeline/styles/WatermarkStyle.h"
#include "engine/timeline/tracks/ZoomSegment.h"

namespace zividadaz::app {

// The published styles a look is compared against; references into the workspace's fields, so
// building one copies nothing. It must not outlive them.
struct WorkflowLookStyles {
  const std::vector<ZoomSegment>& zoomSegments;
  const CursorStyle& cursor;
  const TypingStyle& typing;
  const FramingStyle& framing;
  const WatermarkStyle& watermark;
  const CameraPiPStyle& camera;
  const MotionBlurStyle& motionBlur;
};

// Whether the project currently wears a one-click look, as the looks' table (`WorkflowLookTable`)
// writes it: every field the look sets and the chip test names must match. Fractions match when they differ by strictly less than 0.0001; whole
// numbers (the cursor's size, padding, radii, chip counts), enumerations and colour texts must be
// equal exactly, letter case included. Fields no test names (idle hiding, offsets, the watermark's
// text and placement, the camera's placement) are not looked at, so a look stays selected when
// they change.
struct WorkflowShortcutSelection {
  WorkflowShortcutSelection() = delete;

  static constexpr double kTolerance = 0.0001;

  static bool isSelected(EditorWorkflowShortcutID id, const WorkflowLookStyles& styles);
};

}  // namespace zividadaz::app
