#include "engine/planning/RenderFrame.h"

#include "engine/support/values/Hasher.h"

namespace zividadaz {

RenderFrame RenderFrame::fromJson(const JsonNode& node) {
  return {node.required<double>("time"),
          node.required<CameraTransform>("camera"),
          node.required<CursorFrameState>("cursor"),
          node.required<TypingFrameState>("typing"),
          node.required<FramingRenderState>("framing"),
          node.required<MotionBlurPlan>("motionBlur")};
}

void to_json(Json& json, const RenderFrame& frame) {
  json = Json{{"time", frame.time},        {"camera", frame.camera},   {"cursor", frame.cursor},
              {"typing", frame.typing},    {"framing", frame.framing}, {"motionBlur", frame.motionBlur}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::RenderFrame>::operator()(const zividadaz::RenderFrame& frame) const noexcept {
  return zividadaz::Hasher()
      .add(frame.time)
      .addHashable(frame.camera)
      .addHashable(frame.cursor)
      .addHashable(frame.typing)
      .addHashable(frame.framing)
      .addHashable(frame.motionBlur)
      .value();
}
