#include "engine/planning/EffectGraphRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/planning/PreparedRenderPlan.h"

namespace zividadaz {

EffectGraphRenderer::EffectGraphRenderer(CameraAnimator cameraAnimator, CursorRenderer cursorRenderer,
                                         TypingRenderer typingRenderer, FramingRenderer framingRenderer,
                                         MotionBlurEngine motionBlurEngine)
    : cameraAnimator(cameraAnimator),
      cursorRenderer(cursorRenderer),
      typingRenderer(typingRenderer),
      framingRenderer(framingRenderer),
      motionBlurEngine(motionBlurEngine) {}

// The tests are written so that a NaN or an infinity fails them.
std::int64_t EffectGraphRenderer::frameCount(double duration, double fps) {
  if (!(duration > 0) || !(fps > 0)) return 0;
  const double count = std::ceil(duration * fps);
  if (!(count >= 1 && count <= static_cast<double>(kMaximumFrameCount))) return 0;
  return static_cast<std::int64_t>(count);
}

std::vector<double> EffectGraphRenderer::makeFrameTimes(double duration, double fps) {
  const std::int64_t count = frameCount(duration, fps);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) times.push_back(static_cast<double>(i) / fps);
  return times;
}

std::vector<RenderFrame> EffectGraphRenderer::renderPlan(const RenderRequest& request) const {
  RenderPlan plan;
  renderPlan(request, plan);
  std::vector<RenderFrame> frames(plan.size());
  for (std::size_t i = 0; i < frames.size(); ++i) plan.readFrame(i, frames[i]);
  return frames;
}

void EffectGraphRenderer::renderPlan(const RenderRequest& request, RenderPlan& plan) const {
  prepare(request).writePlan(plan);
}

PreparedRenderPlan EffectGraphRenderer::prepare(const RenderRequest& request) const {
  return PreparedRenderPlan(*this, request);
}

}  // namespace zividadaz
