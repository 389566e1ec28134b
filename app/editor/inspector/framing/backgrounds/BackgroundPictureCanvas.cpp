#include "app/editor/inspector/framing/backgrounds/BackgroundPictureCanvas.h"

#include <QPainter>
#include <QPromise>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "engine/support/threads/SerialWorker.h"

namespace zividadaz::app {
namespace {

// The one reader of every canvas: pictures are read one after another, so several swatches
// of large pictures never hold several large pictures at once. A canvas gone, or given another
// source, leaves its waiting read unrun.
SerialWorker& pictureReader() {
  static SerialWorker reader("bg-pictures", SerialWorker::AtStop::DropsWaitingJobs, SerialWorker::Start::WithFirstJob);
  return reader;
}

// The picture of `file` scaled down to cover `pixels` (never up), or a null image when an export
// would not read it.
QImage readPicture(const std::filesystem::path& file, QSize pixels) {
  const LoadedPicture frame = BackgroundAssetRenderer::loadPicture(file);
  if (!frame || frame->width() <= 0 || frame->height() <= 0) return {};
  // The frame's pixels, premultiplied B, G, R, A in memory: Qt's premultiplied ARGB32 here.
  const QImage whole(frame->data(), frame->width(), frame->height(), frame->stride(),
                     QImage::Format_ARGB32_Premultiplied);
  const double scale = std::max(static_cast<double>(pixels.width()) / frame->width(),
                                static_cast<double>(pixels.height()) / frame->height());
  if (!(scale < 1)) return whole.copy();
  const QSize scaled(std::max(1, static_cast<int>(std::ceil(frame->width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(frame->height() * scale))));
  return whole.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

BackgroundPictureCanvas::BackgroundPictureCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::windowChanged, this, [this] { readWhenGrown(); });
}

BackgroundPictureCanvas::~BackgroundPictureCanvas() {
  if (reading_) reading_->cancel();
}

void BackgroundPictureCanvas::setSource(const QUrl& source) {
  if (source == source_) return;
  source_ = source;
  emit sourceChanged();
  show({});
  read();
}

QSize BackgroundPictureCanvas::pixelsFilled() const {
  const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  return {static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))};
}

void BackgroundPictureCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) readWhenGrown();
}

void BackgroundPictureCanvas::readWhenGrown() {
  const QSize pixels = pixelsFilled();
  if (readFor_.width() < pixels.width() || readFor_.height() < pixels.height()) read();
}

void BackgroundPictureCanvas::read() {
  const QSize pixels = pixelsFilled();
  if (reading_) reading_->cancel();
  if (!source_.isLocalFile() || pixels.isEmpty()) {
    readFor_ = {};
    return;
  }
  readFor_ = pixels;
  if (!reading_) {
    reading_ = std::make_unique<QFutureWatcher<QImage>>();
    connect(reading_.get(), &QFutureWatcherBase::finished, this, [this] {
      const QFuture<QImage> future = reading_->future();
      if (!future.isCanceled() && future.resultCount() > 0) show(future.result());
    });
  }
  auto promise = std::make_shared<QPromise<QImage>>();
  promise->start();
  reading_->setFuture(promise->future());
  const std::filesystem::path file = source_.toLocalFile().toStdString();
  pictureReader().post([promise, file, pixels](std::stop_token) {
    if (!promise->isCanceled()) promise->addResult(readPicture(file, pixels));
    promise->finish();
  });
}

void BackgroundPictureCanvas::show(const QImage& picture) {
  const bool wasReady = ready();
  picture_ = picture;
  update();
  if (ready() != wasReady) emit readyChanged();
}

void BackgroundPictureCanvas::paint(QPainter* painter) {
  if (picture_.isNull() || width() <= 0 || height() <= 0) return;
  // The part of the picture with the canvas's shape, centred.
  const double scale = std::max(width() / picture_.width(), height() / picture_.height());
  const QSizeF shown(width() / scale, height() / scale);
  const QRectF part((picture_.width() - shown.width()) / 2, (picture_.height() - shown.height()) / 2, shown.width(),
                    shown.height());
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(QRectF(0, 0, width(), height()), picture_, part);
}

}  // namespace zividadaz::app
