#include "app/gallery/GalleryGrabber.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/gallery/GalleryPages.h"

namespace zividadaz::app::gallery {
namespace {

constexpr int kFrameTimeoutMs = 10000;
constexpr int kSettleTimeoutMs = 3000;
constexpr int kSettleStepMs = 50;

}  // namespace

GalleryGrabber::GalleryGrabber(QQuickWindow& window, QList<QUrl> pages, QDir folder)
    : window_(window), pages_(std::move(pages)), folder_(std::move(folder)) {}

bool GalleryGrabber::grabAll() {
  if (!folder_.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "zividadaz-gallery: cannot create the folder %s\n", qPrintable(folder_.path()));
    return false;
  }
  for (int index = 0; index < pages_.size(); ++index) {
    if (!grabPage(index)) return false;
  }
  return true;
}

bool GalleryGrabber::waitForFrame() {
  QEventLoop loop;
  bool drawn = false;
  const auto connection = QObject::connect(&window_, &QQuickWindow::frameSwapped, &loop, [&] {
    drawn = true;
    loop.quit();
  });
  QTimer::singleShot(kFrameTimeoutMs, &loop, &QEventLoop::quit);
  window_.requestUpdate();
  loop.exec();
  QObject::disconnect(connection);
  return drawn;
}

QImage GalleryGrabber::settledPicture() {
  // A page's items may still be animating in (a tooltip bubble grows and fades in): the picture
  // is taken once two grabs some time apart are the same. Each grab draws the window as it is
  // then; waiting for a swapped frame as well would wait for nothing on a page that no longer
  // changes, as a window draws no frame it does not need. A page that never stops moving is
  // taken as it is when the wait ends.
  QImage picture = window_.grabWindow();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kSettleTimeoutMs) {
    QEventLoop pause;
    QTimer::singleShot(kSettleStepMs, &pause, &QEventLoop::quit);
    pause.exec();
    QImage next = window_.grabWindow();
    if (next == picture) break;
    picture = std::move(next);
  }
  return picture;
}

bool GalleryGrabber::grabPage(int index) {
  const QString name = galleryPageName(pages_[index]);
  window_.setProperty("currentIndex", index);
  auto* page = window_.property("page").value<QQuickItem*>();
  if (page == nullptr) {
    std::fprintf(stderr, "zividadaz-gallery: the page %s did not load\n", qPrintable(name));
    return false;
  }
  // Items that arrange themselves while polishing may grow the page in the first frame: size the
  // window again until the page stops changing.
  for (int pass = 0; pass < 3; ++pass) {
    const QSize size(static_cast<int>(std::ceil(page->width())), static_cast<int>(std::ceil(page->height())));
    if (pass > 0 && size == window_.size()) break;
    window_.resize(size);
    if (!waitForFrame()) {
      std::fprintf(stderr, "zividadaz-gallery: the page %s was not drawn\n", qPrintable(name));
      return false;
    }
  }
  const QImage image = settledPicture();
  const QString path = folder_.filePath(name + QStringLiteral(".png"));
  if (image.isNull() || !image.save(path)) {
    std::fprintf(stderr, "zividadaz-gallery: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace zividadaz::app::gallery
