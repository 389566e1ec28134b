#include "app/editor/inspector/regions/AudioInspectorRows.h"

#include <algorithm>
#include <cstdio>

namespace zividadaz::app {

std::string AudioInspectorRows::layerCount(std::size_t count) { return std::to_string(count) + " layers"; }

std::string AudioInspectorRows::title(std::size_t index) { return "Audio " + std::to_string(index + 1); }

std::string AudioInspectorRows::subtitle(const ExtraAudioRegion& region) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2fs", region.endTime - region.startTime);
  return text;
}

AudioInspectorRows::Span AudioInspectorRows::addedSpan(double playhead, double duration) {
  const double start = std::min(std::max(0.0, duration - 1), std::max(0.0, playhead));
  return {start, std::min(start + 2, duration)};
}

}  // namespace zividadaz::app
