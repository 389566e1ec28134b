#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

#include "app/editor/session/EditorSessionModel.h"
#include "engine/timeline/styles/CropRegion.h"

namespace zividadaz::app {

// The crop editor's decisions: where the picture and the crop lie in a canvas, the status card's
// figures, and the two drags. A drag takes the model's crop as its origin at its first change
// (which is the press: drags start at distance 0) and opens an edit gesture, so the whole drag is
// one undo step; every change writes the region derived from that origin and the total translation
// since the press, so clamping never accumulates; the end clears the origin, closes the gesture and
// writes nothing. Main thread.
class CropEditorGestures : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY layoutChanged)
  Q_PROPERTY(double canvasHeight READ canvasHeight WRITE setCanvasHeight NOTIFY layoutChanged)
  // Where the picture and the crop lie in the canvas (plain numbers: Qt 6.4's QML linter does not
  // know the geometry value types).
  Q_PROPERTY(double pictureX READ pictureX NOTIFY layoutChanged)
  Q_PROPERTY(double pictureY READ pictureY NOTIFY layoutChanged)
  Q_PROPERTY(double pictureWidth READ pictureWidth NOTIFY layoutChanged)
  Q_PROPERTY(double pictureHeight READ pictureHeight NOTIFY layoutChanged)
  Q_PROPERTY(double selectionX READ selectionX NOTIFY layoutChanged)
  Q_PROPERTY(double selectionY READ selectionY NOTIFY layoutChanged)
  Q_PROPERTY(double selectionWidth READ selectionWidth NOTIFY layoutChanged)
  Q_PROPERTY(double selectionHeight READ selectionHeight NOTIFY layoutChanged)
  Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY layoutChanged)
  Q_PROPERTY(bool hasPreviewPlayer READ hasPreviewPlayer NOTIFY layoutChanged)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY layoutChanged)

 public:
  // The picture's margin inside the canvas, in points.
  static constexpr double kInset = 12;

  using QObject::QObject;
  ~CropEditorGestures() override;

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);
  QSizeF canvasSize() const { return canvasSize_; }
  void setCanvasSize(const QSizeF& size);
  double canvasWidth() const { return canvasSize_.width(); }
  double canvasHeight() const { return canvasSize_.height(); }
  void setCanvasWidth(double width) { setCanvasSize({width, canvasSize_.height()}); }
  void setCanvasHeight(double height) { setCanvasSize({canvasSize_.width(), height}); }

  QRectF sourceRect() const;
  QRectF selectionRect() const;
  double pictureX() const { return sourceRect().x(); }
  double pictureY() const { return sourceRect().y(); }
  double pictureWidth() const { return sourceRect().width(); }
  double pictureHeight() const { return sourceRect().height(); }
  double selectionX() const { return selectionRect().x(); }
  double selectionY() const { return selectionRect().y(); }
  double selectionWidth() const { return selectionRect().width(); }
  double selectionHeight() const { return selectionRect().height(); }
  // Whether the picture has an area, so the selection can be shown and edited.
  bool hasPicture() const;
  bool hasPreviewPlayer() const { return workspace_ != nullptr && workspace_->previewPlayer() != nullptr; }
  // "Export 16:9 • Crop 100% × 100%".
  QString statusLine() const;

  // (dx, dy) is the pointer's total movement since the press, in canvas points.
  Q_INVOKABLE void changeMove(double dx, double dy);
  Q_INVOKABLE void endMove();
  // `handle` is a CropEditorHandle's index (topLeft, topRight, bottomLeft, bottomRight); others
  // are ignored.
  Q_INVOKABLE void changeResize(int handle, double dx, double dy);
  Q_INVOKABLE void endResize();

 signals:
  void workspaceChanged();
  void layoutChanged();

 private:
  // The model's crop, taken as a drag's origin on its first change.
  CropRegion beginDrag(std::optional<CropRegion>& origin);
  void endDrag(std::optional<CropRegion>& origin);

  QPointer<EditorSessionModel> workspace_;
  QSizeF canvasSize_;
  std::optional<CropRegion> moveOrigin_;
  std::optional<CropRegion> resizeOrigin_;
};

}  // namespace zividadaz::app
