#pragma once

#include <cstddef>
#include <functional>

#include "engine/planning/CameraTransform.h"
#include "engine/planning/CursorFrameState.h"
#include "engine/planning/FramingRenderer.h"
#include "engine/planning/MotionBlurPlan.h"
#include "engine/planning/TypingFrameState.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// One planned frame of the editor's preview: everything drawn over the screen movie at `time`.
// Every field is stored as given.
struct RenderFrame {
  double time = 0;  // seconds of source time
  CameraTransform camera;
  CursorFrameState cursor;
  TypingFrameState typing;
  FramingRenderState framing;
  MotionBlurPlan motionBlur;

  friend bool operator==(const RenderFrame&, const RenderFrame&) = default;

  // {"time", "camera", "cursor", "typing", "framing", "motionBlur"}: all required, read unchanged.
  static RenderFrame fromJson(const JsonNode& node);
};

void to_json(Json& json, const RenderFrame& frame);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::RenderFrame> {
  std::size_t operator()(const zividadaz::RenderFrame& frame) const noexcept;
};
