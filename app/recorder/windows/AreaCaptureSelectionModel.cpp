#include "app/recorder/windows/AreaCaptureSelectionModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/recorder/stores/RecordingLauncherAreaSelection.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kAreaSelectionModelOwner = "AreaCaptureSelectionModel";

QString roundedText(double value) {
  const std::optional<std::int64_t> rounded = roundedAreaCoordinate(value);
  return QString::number(rounded.value_or(0));
}

}  // namespace

AreaCaptureSelectionModel::AreaCaptureSelectionModel(Rect2D screenFrame, QImage backdrop,
                                                     std::function<void()> onCancel,
                                                     std::function<void(Rect2D)> onComplete, QObject* parent)
    : QObject(parent),
      screenFrame_(screenFrame),
      backdrop_(std::move(backdrop)),
      onCancel_(std::move(onCancel)),
      onComplete_(std::move(onComplete)) {
  assertMainThread(kAreaSelectionModelOwner);
}

void AreaCaptureSelectionModel::restart(Rect2D screenFrame, QImage backdrop) {
  assertMainThread(kAreaSelectionModelOwner);
  screenFrame_ = screenFrame;
  backdrop_ = std::move(backdrop);
  const bool hadDrag = dragStart_ || dragCurrent_;
  dragStart_.reset();
  dragCurrent_.reset();
  emit backdropChanged();
  if (hadDrag) emit selectionChanged();
}

std::optional<Rect2D> AreaCaptureSelectionModel::localSelectionRect() const {
  if (!dragStart_ || !dragCurrent_) return std::nullopt;
  return Rect2D{std::min(dragStart_->x, dragCurrent_->x), std::min(dragStart_->y, dragCurrent_->y),
                std::abs(dragCurrent_->x - dragStart_->x), std::abs(dragCurrent_->y - dragStart_->y)}
      .standardized();
}

Rect2D AreaCaptureSelectionModel::globalRect(const Rect2D& local, const Rect2D& screenFrame) {
  return Rect2D{screenFrame.minX() + local.minX(), screenFrame.maxY() - local.maxY(), local.width, local.height}
      .standardized();
}

QRectF AreaCaptureSelectionModel::selectionRect() const {
  const std::optional<Rect2D> rect = localSelectionRect();
  if (!rect) return {};
  return QRectF(rect->x, rect->y, rect->width, rect->height);
}

QString AreaCaptureSelectionModel::sizeLabel() const {
  const std::optional<Rect2D> rect = localSelectionRect();
  if (!rect) return {};
  return roundedText(rect->width) + QStringLiteral(" x ") + roundedText(rect->height);
}

void AreaCaptureSelectionModel::dragChanged(QPointF start, QPointF current) {
  assertMainThread(kAreaSelectionModelOwner);
  if (!dragStart_) dragStart_ = Vec2{start.x(), start.y()};
  dragCurrent_ = Vec2{current.x(), current.y()};
  emit selectionChanged();
}

void AreaCaptureSelectionModel::dragEnded() {
  assertMainThread(kAreaSelectionModelOwner);
  const std::optional<Rect2D> local = localSelectionRect();
  dragStart_.reset();
  dragCurrent_.reset();
  emit selectionChanged();
  if (!local) return;
  const Rect2D area = globalRect(*local, screenFrame_);
  // The callback may end the overlay and this model with it: nothing is touched after it.
  if (area.width > kMinimumSide && area.height > kMinimumSide && onComplete_) onComplete_(area);
}

void AreaCaptureSelectionModel::cancel() {
  assertMainThread(kAreaSelectionModelOwner);
  if (onCancel_) onCancel_();
}

}  // namespace zividadaz::app
