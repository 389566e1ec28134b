#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>

class QQuickWindow;

namespace zividadaz::app::gallery {

// Shows each page of the gallery window in turn, sized to the page, waits for it to be drawn and
// to stop moving, and writes it as "<page>.png" into a folder. Main thread.
class GalleryGrabber {
 public:
  GalleryGrabber(QQuickWindow& window, QList<QUrl> pages, QDir folder);

  // Writes every page; returns false (after saying why on standard error) when a page could not
  // be shown or written.
  bool grabAll();

 private:
  bool grabPage(int index);
  bool waitForFrame();
  // The window's picture once its animations have ended.
  QImage settledPicture();

  QQuickWindow& window_;
  QList<QUrl> pages_;
  QDir folder_;
};

}  // namespace zividadaz::app::gallery
