#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QtQmlIntegration>

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/storage/FileStamp.h"
#include "engine/support/threads/SerialWorker.h"
#include "engine/support/values/Rect2D.h"
#include "engine/timeline/tracks/AnnotationTrack.h"

namespace zividadaz::app {

// Where the preview canvas puts its parts, in canvas points (origin top-left, y down): the frame
// the compositor draws (the export's aspect, fitted inside the canvas's rounded corners), and in it
// the content rectangle as the export's frame layout places it, which the bezel and its ticks
// surround. Recomputed whenever the canvas size or the crop, framing, movie size or export preset of
// the workspace change. The picture annotations whose file cannot be read are labelled: each file
// is read once (again only when it changes), on a thread of its own, so no picture read holds the
// window; a panel is labelled once its file is known unreadable. Main thread.
class PreviewScopeLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY layoutChanged)
  Q_PROPERTY(double canvasHeight READ canvasHeight WRITE setCanvasHeight NOTIFY layoutChanged)
  // Plain numbers: Qt 6.4's QML linter does not know the geometry value types.
  Q_PROPERTY(double frameX READ frameX NOTIFY layoutChanged)
  Q_PROPERTY(double frameY READ frameY NOTIFY layoutChanged)
  Q_PROPERTY(double frameWidth READ frameWidth NOTIFY layoutChanged)
  Q_PROPERTY(double frameHeight READ frameHeight NOTIFY layoutChanged)
  Q_PROPERTY(double contentX READ contentX NOTIFY layoutChanged)
  Q_PROPERTY(double contentY READ contentY NOTIFY layoutChanged)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)
  Q_PROPERTY(double contentRadius READ contentRadius NOTIFY layoutChanged)
  Q_PROPERTY(bool hasContent READ hasContent NOTIFY layoutChanged)
  // The bezel's tick marks as 1-point-wide rectangles centred on their lines.
  Q_PROPERTY(QVariantList tickRects READ tickRects NOTIFY layoutChanged)
  // Whether the project has a screen movie to play; without one the canvas says it is offline.
  Q_PROPERTY(bool hasMovie READ hasMovie NOTIFY layoutChanged)
  // The empty panels the compositor draws at the playhead for picture annotations whose file
  // cannot be read, as rectangles in canvas points: the canvas labels them.
  Q_PROPERTY(QVariantList missingImageRects READ missingImageRects NOTIFY missingImagesChanged)

 public:
  // The canvas's corner radius, in points.
  static constexpr double kCanvasRadius = 18;

  explicit PreviewScopeLayout(QObject* parent = nullptr);

  EditorWorkspaceModel* workspace() const { return workspace_; }
  void setWorkspace(EditorWorkspaceModel* workspace);
  double canvasWidth() const { return canvasWidth_; }
  double canvasHeight() const { return canvasHeight_; }
  void setCanvasWidth(double width);
  void setCanvasHeight(double height);

  const Rect2D& frameRect() const { return frame_; }
  const Rect2D& contentRect() const { return content_; }
  double frameX() const { return frame_.x; }
  double frameY() const { return frame_.y; }
  double frameWidth() const { return frame_.width; }
  double frameHeight() const { return frame_.height; }
  double contentX() const { return content_.x; }
  double contentY() const { return content_.y; }
  double contentWidth() const { return content_.width; }
  double contentHeight() const { return content_.height; }
  double contentRadius() const { return contentRadius_; }
  bool hasContent() const { return content_.width > 0 && content_.height > 0; }
  const QVariantList& tickRects() const { return tickRects_; }
  bool hasMovie() const { return workspace_ != nullptr && workspace_->previewPlayer() != nullptr; }
  const QVariantList& missingImageRects() const { return missingImageRects_; }
  // Whether picture files are still being read, before their panels can be labelled.
  bool readingImages() const { return !readingImages_.empty(); }

 signals:
  void workspaceChanged();
  void layoutChanged();
  void missingImagesChanged();

 private:
  // A picture annotation whose file cannot be read, and where its panel lies in the canvas.
  struct MissingImage {
    double startTime = 0;
    double endTime = 0;
    QRectF rect;
  };

  struct CheckedImage {
    FileStamp stamp;
    bool readable = false;
  };

  void relayout();
  // Finds the picture annotations whose files are known unreadable, and has the files not yet
  // known read: only when the annotations or the package change.
  void recheckImages();
  // Whether `file` is known unreadable; when it is not known (never read, or changed since), has it
  // read in the background, and the panels labelled again when it has been.
  bool isKnownUnreadable(const std::filesystem::path& file);
  void noteImageRead(const std::filesystem::path& file, const FileStamp& stamp, bool readable);
  void placeMissingImages(const FrameLayout& layout, double scale);
  // Only the ones showing at the playhead; QML hears of a change only when the list differs.
  void showMissingImagesAtPlayhead();

  QPointer<EditorWorkspaceModel> workspace_;
  double canvasWidth_ = 0;
  double canvasHeight_ = 0;
  Rect2D frame_;
  Rect2D content_;
  double contentRadius_ = 0;
  QVariantList tickRects_;
  std::vector<AnnotationRegion> unreadableImages_;
  std::map<std::filesystem::path, CheckedImage> checkedImages_;
  std::map<std::filesystem::path, FileStamp> readingImages_;  // handed to `imageReader_`, not back yet
  std::vector<MissingImage> missingImages_;
  QVariantList missingImageRects_;
  // Last: its thread is joined before what its jobs report to goes.
  SerialWorker imageReader_{"image-checks", SerialWorker::AtStop::DropsWaitingJobs,
                            SerialWorker::Start::WithFirstJob};
};

}  // namespace zividadaz::app
