#include "app/editor/workspace/EditorShellLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/editor/workspace/EditorPreviewLayout.h"

namespace zividadaz::app {
namespace {

// The maximised canvas keeps the picture a little flatter than the source.
constexpr double kMaximizedAspectFactor = 0.82;
constexpr double kMinimumMaximizedAspect = 1.18;
// Room around the canvas that the maximised width leaves to the column's padding.
constexpr double kMaximizedSideMargin = 92;
// What the maximised height leaves to the window's other rows while the view has not measured them.
constexpr double kAssumedVerticalMargin = 250;
constexpr double kAssumedMinimumHeight = 620;
constexpr double kMaximizedWidthFloorHeight = 640;

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// The limits are where the resolved width of an extreme preference lands.
double EditorShellLayout::inspectorUpperLimit(double hostWidth) {
  return EditorPreviewLayout::resolvedInspectorWidth(std::numeric_limits<double>::max(), hostWidth);
}

double EditorShellLayout::inspectorLowerLimit(double hostWidth) {
  return EditorPreviewLayout::resolvedInspectorWidth(std::numeric_limits<double>::lowest(), hostWidth);
}

double EditorShellLayout::inspectorWidth() const {
  return EditorPreviewLayout::resolvedInspectorWidth(preferred_, host_.width);
}

double EditorShellLayout::clampedInspectorWidth(double width) const {
  // The resolved width of a preference is exactly the preference clamped into the limits.
  return EditorPreviewLayout::resolvedInspectorWidth(width, host_.width);
}

bool EditorShellLayout::updateHostSize(Size size) {
  if (!(std::isfinite(size.width) && std::isfinite(size.height)) || size.width <= 0 || size.height <= 0) return false;
  if (size == host_) return false;
  host_ = size;
  if (preferred_) preferred_ = clampedInspectorWidth(*preferred_);
  return true;
}

bool EditorShellLayout::updateCanvasRoom(double height) {
  if (!std::isfinite(height)) return false;
  const double room = std::max(height, 0.0);
  if (canvasRoom_ == room) return false;
  canvasRoom_ = room;
  return true;
}

void EditorShellLayout::dragChanged(double translation) {
  if (!dragStart_) dragStart_ = inspectorWidth();
  preferred_ = clampedInspectorWidth(*dragStart_ - finiteOr(translation, 0));
}

void EditorShellLayout::dragEnded(double translation) {
  const double start = dragStart_.value_or(inspectorWidth());
  preferred_ = clampedInspectorWidth(start - finiteOr(translation, 0));
  dragStart_.reset();
}

double EditorShellLayout::previewCanvasHeight(bool maximized, std::optional<double> sourceAspect) const {
  if (!maximized) return kNormalCanvasHeight;
  const double source = sourceAspect && std::isfinite(*sourceAspect) && *sourceAspect > 0 ? *sourceAspect : 16.0 / 9.0;
  const double aspect = source * kMaximizedAspectFactor;
  const double inspector = std::clamp(inspectorWidth(), kSmallestInspectorWidth, inspectorUpperLimit(host_.width));
  const double fromWidth = std::max(host_.width - inspector - kHandleWidth - kMaximizedSideMargin, kReservedPreviewWidth) /
                           std::max(aspect, kMinimumMaximizedAspect);
  const double fromHeight = canvasRoom_ ? std::max(*canvasRoom_, kNormalCanvasHeight)
                                        : std::max(host_.height - kAssumedVerticalMargin, kAssumedMinimumHeight);
  return std::min(fromHeight, std::max(fromWidth, kMaximizedWidthFloorHeight));
}

std::optional<bool> EditorShellLayout::toggledMaximized(bool maximized, bool undocked) {
  if (undocked) return std::nullopt;
  return !maximized;
}

EditorShellLayout::Span EditorShellLayout::defaultSpeedRegionSpan(double playhead, double duration) {
  const double p = std::max(finiteOr(playhead, 0), 0.0);
  const double d = std::max(finiteOr(duration, 0), 0.0);
  const double start = std::min(std::max(d - 0.5, 0.0), p);
  return {start, std::max(std::min(start + 1.0, d), start + 0.5)};
}

EditorShellLayout::Span EditorShellLayout::defaultAnnotationSpan(double playhead, double duration) {
  const double p = std::max(finiteOr(playhead, 0), 0.0);
  const double d = std::max(finiteOr(duration, 0), 0.0);
  const double start = std::min(std::max(d - 1.0, 0.0), p);
  return {start, std::min(start + 1.5, d)};
}

}  // namespace zividadaz::app
