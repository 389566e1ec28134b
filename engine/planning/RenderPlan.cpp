#include "engine/planning/RenderPlan.h"

#include <string_view>

namespace zividadaz {

void RenderPlan::clear(const FramingRenderState& framing, const MotionBlurPlan& motionBlur) {
  frames_.clear();
  trailPoints_.clear();
  trailOpacities_.clear();
  chips_.clear();
  chipText_.clear();
  appearances_.clear();
  framing_ = framing;
  motionBlur_ = motionBlur;
}

void RenderPlan::reserve(std::size_t frameCount, std::size_t trailSamplesPerFrame) {
  frames_.reserve(frameCount);
  trailPoints_.reserve(frameCount * trailSamplesPerFrame);
  trailOpacities_.reserve(frameCount * trailSamplesPerFrame);
}

// Consecutive frames nearly always show the same recorded image, so comparing with the newest
// entry keeps the table to the distinct images in a row without searching it.
std::uint32_t RenderPlan::appearanceIndex(const std::optional<CursorAppearance>& appearance) {
  if (!appearance) return kNoAppearance;
  if (appearances_.empty() || !(appearances_.back() == *appearance)) appearances_.push_back(*appearance);
  return static_cast<std::uint32_t>(appearances_.size() - 1);
}

void RenderPlan::append(double time, const CameraTransform& camera, const CursorFrameState& cursor,
                        const TypingFrameState& typing) {
  trailPoints_.insert(trailPoints_.end(), cursor.trailPoints.begin(), cursor.trailPoints.end());
  trailOpacities_.insert(trailOpacities_.end(), cursor.trailOpacities.begin(), cursor.trailOpacities.end());
  for (const TypingChipState& chip : typing.chips) {
    chipText_ += chip.text;
    chips_.push_back({chipText_.size(), chip.emphasis, chip.role});
  }
  frames_.push_back({
      .time = time,
      .camera = camera,
      .position = cursor.position,
      .highlightPosition = cursor.highlightPosition,
      .opacity = cursor.opacity,
      .sizeMultiplier = cursor.sizeMultiplier,
      .highlightProgress = cursor.highlightProgress,
      .highlightIntensity = cursor.highlightIntensity,
      .trailPointsEnd = trailPoints_.size(),
      .trailOpacitiesEnd = trailOpacities_.size(),
      .appearance = appearanceIndex(cursor.appearance),
      .highlight = cursor.highlight,
      .glyph = cursor.glyph,
      .bodyStyle = cursor.bodyStyle,
      .visible = cursor.visible,
      .bodyVisible = cursor.bodyVisible,
      .typingVisible = typing.visible,
      .isShortcut = typing.isShortcut,
      .typingOpacity = typing.opacity,
      .chipsEnd = chips_.size(),
  });
}

RenderFrame RenderPlan::frame(std::size_t index) const {
  RenderFrame result;
  readFrame(index, result);
  return result;
}

void RenderPlan::readFrame(std::size_t index, RenderFrame& frame) const {
  const Frame& planned = frames_.at(index);
  const Frame* previous = index > 0 ? &frames_[index - 1] : nullptr;
  const auto begin = [previous](std::size_t Frame::*end) { return previous != nullptr ? previous->*end : 0; };
  const auto at = [](const auto& buffer, std::size_t offset) {
    return buffer.begin() + static_cast<std::ptrdiff_t>(offset);
  };

  frame.time = planned.time;
  frame.camera = planned.camera;

  CursorFrameState& cursor = frame.cursor;
  cursor.position = planned.position;
  cursor.visible = planned.visible;
  cursor.opacity = planned.opacity;
  cursor.sizeMultiplier = planned.sizeMultiplier;
  cursor.highlight = planned.highlight;
  cursor.highlightProgress = planned.highlightProgress;
  cursor.highlightIntensity = planned.highlightIntensity;
  cursor.highlightPosition = planned.highlightPosition;
  cursor.glyph = planned.glyph;
  if (planned.appearance == kNoAppearance) {
    cursor.appearance.reset();
  } else {
    cursor.appearance = appearances_[planned.appearance];
  }
  cursor.bodyStyle = planned.bodyStyle;
  cursor.bodyVisible = planned.bodyVisible;
  cursor.trailPoints.assign(at(trailPoints_, begin(&Frame::trailPointsEnd)), at(trailPoints_, planned.trailPointsEnd));
  cursor.trailOpacities.assign(at(trailOpacities_, begin(&Frame::trailOpacitiesEnd)),
                               at(trailOpacities_, planned.trailOpacitiesEnd));

  TypingFrameState& typing = frame.typing;
  typing.visible = planned.typingVisible;
  typing.opacity = planned.typingOpacity;
  typing.isShortcut = planned.isShortcut;
  const std::size_t firstChip = begin(&Frame::chipsEnd);
  typing.chips.resize(planned.chipsEnd - firstChip);
  std::size_t textBegin = firstChip > 0 ? chips_[firstChip - 1].textEnd : 0;
  for (std::size_t i = firstChip; i < planned.chipsEnd; ++i) {
    TypingChipState& chip = typing.chips[i - firstChip];
    chip.text.assign(std::string_view(chipText_).substr(textBegin, chips_[i].textEnd - textBegin));
    chip.role = chips_[i].role;
    chip.emphasis = chips_[i].emphasis;
    textBegin = chips_[i].textEnd;
  }

  frame.framing = framing_;
  frame.motionBlur = motionBlur_;
}

}  // namespace zividadaz
