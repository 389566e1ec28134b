#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>
#include <QtQmlIntegration>

namespace zividadaz::app {

// A picture of the project as a framing swatch shows it: scaled to fill the canvas, centred and
// cut on one axis. The picture is read as an export reads it (`BackgroundAssetRenderer::
// loadPicture`), so one an export would refuse shows the swatch's fallback here too, never a
// picture the export does not draw. Every canvas of the process reads on one worker, one picture
// at a time, and keeps only a copy scaled down to the pixels it fills: many swatches of large
// pictures cost one large picture while it is read, and little once shown. Lives on the Qt main
// thread.
class BackgroundPictureCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  // A local file; empty for none.
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
  // Whether the canvas shows a picture: false while it is read and when it cannot be.
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

 public:
  explicit BackgroundPictureCanvas(QQuickItem* parent = nullptr);
  ~BackgroundPictureCanvas() override;

  QUrl source() const { return source_; }
  void setSource(const QUrl& source);
  bool ready() const { return !picture_.isNull(); }

  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();
  void readyChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  // The device pixels the canvas fills at its present size.
  QSize pixelsFilled() const;
  // Reads the source for the pixels the canvas fills now, in place of any read under way.
  void read();
  // Reads the source again when the canvas now fills more pixels than its picture (kept or being
  // read) was scaled for.
  void readWhenGrown();
  void show(const QImage& picture);

  QUrl source_;
  QImage picture_;
  QSize readFor_;  // the pixels the picture kept or being read was scaled for
  // The read under way; made with the first read (most swatches show no picture).
  std::unique_ptr<QFutureWatcher<QImage>> reading_;
};

}  // namespace zividadaz::app
