#include "app/editor/preview/PreviewScopeLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/editor/preview/PreviewGeometry.h"
#include "app/editor/preview/PreviewScopeBezel.h"
#include "engine/render/overlays/AnnotationOverlay.h"
#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "engine/render/overlays/FrameGeometry.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/render/composition/PackageFile.h"
#include "engine/timeline/styles/ExportAspectPreset.h"

namespace zividadaz::app {
namespace {

double canvasSide(double side) { return std::isfinite(side) && side > 0 ? side : 0; }

// A rectangle inset by this much from a rounded rectangle of radius r keeps its square corners
// inside the rounding: its corner lies on the arc's 45-degree point.
constexpr double kCornerClearance = PreviewScopeLayout::kCanvasRadius * (1 - 0.70710678118654752);

// The part of `rect` inside `bounds`; empty (all zero) when they do not overlap.
Rect2D shownPart(const Rect2D& rect, const Rect2D& bounds) {
  const double left = std::max(rect.minX(), bounds.minX());
  const double right = std::min(rect.maxX(), bounds.maxX());
  const double top = std::max(rect.minY(), bounds.minY());
  const double bottom = std::min(rect.maxY(), bounds.maxY());
  if (!(right > left && bottom > top)) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

PreviewScopeLayout::PreviewScopeLayout(QObject* parent) : QObject(parent) {}

void PreviewScopeLayout::setWorkspace(EditorWorkspaceModel* workspace) {
  if (workspace == workspace_) return;
  if (workspace_ != nullptr) disconnect(workspace_, nullptr, this, nullptr);
  workspace_ = workspace;
  if (workspace_ != nullptr) {
    for (auto changed : {&EditorWorkspaceModel::cropRegionChanged, &EditorWorkspaceModel::framingStyleChanged,
                         &EditorWorkspaceModel::previewSourceSizeChanged,
                         &EditorWorkspaceModel::selectedExportPresetIDChanged,
                         &EditorWorkspaceModel::previewPlayerChanged}) {
      connect(workspace_, changed, this, &PreviewScopeLayout::relayout);
    }
    for (auto changed : {&EditorWorkspaceModel::annotationRegionsChanged, &EditorWorkspaceModel::packageURLChanged}) {
      connect(workspace_, changed, this, [this] {
        recheckImages();
        relayout();
      });
    }
    connect(workspace_, &EditorWorkspaceModel::previewPlayheadChanged, this,
            &PreviewScopeLayout::showMissingImagesAtPlayhead);
    connect(workspace_, &QObject::destroyed, this, [this] {
      recheckImages();
      relayout();
    }, Qt::QueuedConnection);
  }
  emit workspaceChanged();
  recheckImages();
  relayout();
}

void PreviewScopeLayout::setCanvasWidth(double width) {
  if (width == canvasWidth_) return;
  canvasWidth_ = width;
  relayout();
}

void PreviewScopeLayout::setCanvasHeight(double height) {
  if (height == canvasHeight_) return;
  canvasHeight_ = height;
  relayout();
}

void PreviewScopeLayout::relayout() {
  frame_ = {};
  content_ = {};
  contentRadius_ = 0;
  tickRects_.clear();
  const double width = canvasSide(canvasWidth_);
  const double height = canvasSide(canvasHeight_);
  if (workspace_ != nullptr && width > 2 * kCornerClearance && height > 2 * kCornerClearance) {
    // The compositor draws the export's frame: its aspect, fitted to the canvas.
    const ExportResolution output = default1080pResolution(workspace_->selectedExportPreset().aspect);
    const Rect2D area{kCornerClearance, kCornerClearance, width - 2 * kCornerClearance, height - 2 * kCornerClearance};
    frame_ = PreviewGeometry::fitRect(
        {static_cast<double>(output.width), static_cast<double>(output.height)}, area);
    const FrameLayout layout =
        FrameLayout::make(PreviewGeometry::resolvedSourceSize(workspace_->previewSourceSize()),
                          workspace_->cropRegion(), workspace_->framingStyle(), static_cast<int>(output.width),
                          static_cast<int>(output.height));
    // From the layout's output pixels (row order) to canvas points.
    const double scale = frame_.width / static_cast<double>(output.width);
    const double left = layout.outputXFromFramed().apply(layout.content.minX());
    const double right = layout.outputXFromFramed().apply(layout.content.maxX());
    const double top = layout.outputRowFromFramed().apply(layout.content.maxY());
    const double bottom = layout.outputRowFromFramed().apply(layout.content.minY());
    // The layout may place the content past the frame (a picture filling another aspect): the
    // bezel surrounds only what the frame shows.
    content_ = shownPart({frame_.x + left * scale, frame_.y + top * scale, (right - left) * scale, (bottom - top) * scale},
                         frame_);
    contentRadius_ = layout.cornerRadius * layout.outputScaleX * scale;
    if (!hasContent()) content_ = {};
    placeMissingImages(layout, scale);
  } else {
    missingImages_.clear();
  }
  for (const BezelTick& tick : PreviewScopeBezel::bezelTicks(content_)) {
    const bool vertical = tick.from.x == tick.to.x;
    const double x = std::min(tick.from.x, tick.to.x);
    const double y = std::min(tick.from.y, tick.to.y);
    tickRects_.append(vertical ? QRectF(x - 0.5, y, 1, std::abs(tick.to.y - tick.from.y))
                               : QRectF(x, y - 0.5, std::abs(tick.to.x - tick.from.x), 1));
  }
  emit layoutChanged();
  showMissingImagesAtPlayhead();
}

void PreviewScopeLayout::recheckImages() {
  unreadableImages_.clear();
  if (workspace_ == nullptr) return;
  for (const AnnotationRegion& region : workspace_->annotationRegions()) {
    if (region.type != AnnotationType::image) continue;
    // The compositor's own test: a file it can open and decode, else an empty panel.
    const PackageFile file = resolvePackageFile(region.imagePath.value_or(std::string{}), workspace_->packageURL());
    if (!file.isOpenable() || isKnownUnreadable(file.location)) unreadableImages_.push_back(region);
  }
}

bool PreviewScopeLayout::isKnownUnreadable(const std::filesystem::path& file) {
  const std::optional<FileStamp> found = fileStampOf(file);
  if (!found) return true;
  const FileStamp& stamp = *found;
  if (const auto known = checkedImages_.find(file); known != checkedImages_.end() && known->second.stamp == stamp) {
    return !known->second.readable;
  }
  if (const auto reading = readingImages_.find(file); reading != readingImages_.end() && reading->second == stamp) {
    return false;
  }
  readingImages_[file] = stamp;
  imageReader_.post([this, file, stamp](std::stop_token) {
    const bool readable = BackgroundAssetRenderer::canLoadPicture(file);
    // Dropped with this object when it goes first.
    QMetaObject::invokeMethod(
        this, [this, file, stamp, readable] { noteImageRead(file, stamp, readable); }, Qt::QueuedConnection);
  });
  return false;
}

void PreviewScopeLayout::noteImageRead(const std::filesystem::path& file, const FileStamp& stamp, bool readable) {
  if (const auto reading = readingImages_.find(file); reading != readingImages_.end() && reading->second == stamp) {
    readingImages_.erase(reading);
  }
  checkedImages_[file] = {stamp, readable};
  recheckImages();
  relayout();
}

void PreviewScopeLayout::placeMissingImages(const FrameLayout& layout, double scale) {
  missingImages_.clear();
  const Rect2D visible = visibleContentRect(layout.framed, workspace_->framingStyle());
  for (const AnnotationRegion& region : unreadableImages_) {
    const std::optional<Rect2D> rect = AnnotationOverlay::regionRect(region, workspace_->cropRegion(), visible);
    if (!rect) continue;
    const double left = layout.outputXFromFramed().apply(rect->minX());
    const double right = layout.outputXFromFramed().apply(rect->maxX());
    const double top = layout.outputRowFromFramed().apply(rect->maxY());
    const double bottom = layout.outputRowFromFramed().apply(rect->minY());
    const Rect2D shown = shownPart(
        {frame_.x + left * scale, frame_.y + top * scale, (right - left) * scale, (bottom - top) * scale}, frame_);
    if (shown.width <= 0) continue;
    missingImages_.push_back({region.startTime, region.endTime, QRectF(shown.x, shown.y, shown.width, shown.height)});
  }
}

void PreviewScopeLayout::showMissingImagesAtPlayhead() {
  QVariantList showing;
  const double playhead = workspace_ != nullptr ? workspace_->previewPlayhead() : 0;
  for (const MissingImage& image : missingImages_) {
    if (image.startTime <= playhead && playhead <= image.endTime) showing.append(image.rect);
  }
  if (showing == missingImageRects_) return;
  missingImageRects_ = std::move(showing);
  emit missingImagesChanged();
}

}  // namespace zividadaz::app
