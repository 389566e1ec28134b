#include "app/editor/canvas/CropEditorGestures.h"

#include <string>

#include "app/editor/canvas/CropEditorHandle.h"
#include "app/editor/inspector/framing/CropEdits.h"
#include "app/editor/preview/PreviewGeometry.h"
#include "engine/support/text/TextFormat.h"
#include "engine/timeline/styles/ExportAspectPreset.h"

namespace zividadaz::app {
namespace {

QRectF toQt(const Rect2D& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
Rect2D fromQt(const QRectF& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

CropEditorGestures::~CropEditorGestures() {
  // A canvas taken away mid-drag still closes its gesture.
  endDrag(moveOrigin_);
  endDrag(resizeOrigin_);
}

void CropEditorGestures::setWorkspace(EditorSessionModel* workspace) {
  if (workspace == workspace_) return;
  endDrag(moveOrigin_);
  endDrag(resizeOrigin_);
  if (workspace_ != nullptr) disconnect(workspace_, nullptr, this, nullptr);
  workspace_ = workspace;
  if (workspace_ != nullptr) {
    for (auto changed : {&EditorSessionModel::cropRegionChanged, &EditorSessionModel::previewSourceSizeChanged,
                         &EditorSessionModel::selectedExportPresetIDChanged,
                         &EditorSessionModel::previewPlayerChanged}) {
      connect(workspace_, changed, this, &CropEditorGestures::layoutChanged);
    }
  }
  emit workspaceChanged();
  emit layoutChanged();
}

void CropEditorGestures::setCanvasSize(const QSizeF& size) {
  if (size == canvasSize_) return;
  canvasSize_ = size;
  emit layoutChanged();
}

QRectF CropEditorGestures::sourceRect() const {
  const std::optional<Size2D> source = workspace_ != nullptr ? workspace_->previewSourceSize() : std::nullopt;
  return toQt(PreviewGeometry::sourceRect({canvasSize_.width(), canvasSize_.height()}, source, kInset));
}

QRectF CropEditorGestures::selectionRect() const {
  if (workspace_ == nullptr) return {};
  return toQt(PreviewGeometry::cropSelectionRect(workspace_->cropRegion(), fromQt(sourceRect())));
}

bool CropEditorGestures::hasPicture() const {
  const QRectF picture = sourceRect();
  return picture.width() > 0 && picture.height() > 0;
}

QString CropEditorGestures::statusLine() const {
  if (workspace_ == nullptr) return {};
  const CropRegion& crop = workspace_->cropRegion();
  const std::string line = "Export " + std::string(ratioLabel(workspace_->selectedExportPreset().aspect)) +
                           " \u2022 Crop " + formatFixed(crop.width * 100, 0) + "% \u00D7 " +
                           formatFixed(crop.height * 100, 0) + "%";
  return QString::fromStdString(line);
}

CropRegion CropEditorGestures::beginDrag(std::optional<CropRegion>& origin) {
  if (!origin) {
    origin = workspace_->cropRegion();
    workspace_->beginEditGesture();
  }
  return *origin;
}

void CropEditorGestures::endDrag(std::optional<CropRegion>& origin) {
  if (!origin) return;
  origin.reset();
  if (workspace_ != nullptr) workspace_->endEditGesture();
}

void CropEditorGestures::changeMove(double dx, double dy) {
  if (workspace_ == nullptr) return;
  const CropRegion origin = beginDrag(moveOrigin_);
  CropEdits(*workspace_).setCropRegion(movedRegion(origin, {dx, dy}, fromQt(sourceRect())));
}

void CropEditorGestures::endMove() { endDrag(moveOrigin_); }

void CropEditorGestures::changeResize(int handle, double dx, double dy) {
  if (workspace_ == nullptr || handle < 0 || handle >= static_cast<int>(kCropEditorHandles.size())) return;
  const CropRegion origin = beginDrag(resizeOrigin_);
  const Rect2D picture = fromQt(sourceRect());
  const Rect2D start = PreviewGeometry::cropSelectionRect(origin, picture);
  const Rect2D rect =
      resizedRect(kCropEditorHandles[static_cast<std::size_t>(handle)], start, {dx, dy}, picture);
  CropEdits(*workspace_).setCropRegion(PreviewGeometry::cropRegion(rect, picture));
}

void CropEditorGestures::endResize() { endDrag(resizeOrigin_); }

}  // namespace zividadaz::app
