#pragma once

#include <QQuickItem>
#include <QtQmlIntegration>

#include "app/design/pictures/PicturePreparation.h"

class QQuickWindow;

namespace zividadaz::app {

// Where the inspector column builds a module once before the user first asks for it, outside any
// window: its script runs for the first time, its texts are shaped and its pictures painted
// there, while the editor is idle, instead of in the frame of the first switch. Nothing on the
// stage is drawn. Its parts decide what to build as in the column: InspectorViewport takes the
// stage's `viewportHeight` for the height of what would show, so rows below the fold are not
// built. Main thread; the pictures are painted on the stage's worker.
//
//   property ModuleRehearsalStage stage: ModuleRehearsalStage {
//       width: column.width; viewportHeight: column.height
//       Loader { asynchronous: true; onLoaded: stage.preparePictures(column.Window.window) }
//   }
class ModuleRehearsalStage : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportHeightChanged)

 public:
  explicit ModuleRehearsalStage(QQuickItem* parent = nullptr);

  double viewportHeight() const { return viewportHeight_; }
  void setViewportHeight(double height);

  // Paints ahead the pictures of what is on the stage as `window` would show them (its pixel
  // ratio; 1 without a window); `picturesPrepared` follows on the main thread once they are done.
  // Returns how many pictures were queued.
  Q_INVOKABLE int preparePictures(QQuickWindow* window);

  // The stage `item` stands on, if any: the root of its item tree.
  static const ModuleRehearsalStage* stageOf(const QQuickItem* item);

 signals:
  void viewportHeightChanged();
  void picturesPrepared();

 private:
  double viewportHeight_ = 0;
  PicturePreparation pictures_;
};

}  // namespace zividadaz::app
