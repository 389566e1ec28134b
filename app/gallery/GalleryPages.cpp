#include "app/gallery/GalleryPages.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/controls/ClosedPopupClicks.h"

namespace zividadaz::app::gallery {
namespace {

const QString kModuleFolder = QStringLiteral(":/qt/qml/Zividadaz/Gallery");
const QString kPageSuffix = QStringLiteral("Page.qml");

}  // namespace

void prepareGalleryEngine(QQmlEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  FocusIndication::install();
  ClosedPopupClicks::install();
}

QList<QUrl> galleryPages() {
  QList<QUrl> pages;
  const QStringList files = QDir(kModuleFolder).entryList({QStringLiteral("*") + kPageSuffix}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    pages.append(QUrl(QStringLiteral("qrc") + kModuleFolder + QLatin1Char('/') + file));
  }
  return pages;
}

QString galleryPageName(const QUrl& page) {
  QString name = QFileInfo(page.path()).fileName();
  name.chop(kPageSuffix.size());
  return name.toLower();
}

QUrl galleryWindowUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Gallery/GalleryWindow.qml"));
}

}  // namespace zividadaz::app::gallery
