#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace zividadaz::app::gallery {

// Readies an engine for the gallery's pages (modules under qrc:/qt/qml).
void prepareGalleryEngine(QQmlEngine& engine);

// Every page of the gallery (the module's `*Page.qml` files), sorted by file name.
QList<QUrl> galleryPages();

// The short name of a page, for file names: "PalettePage.qml" gives "palette".
QString galleryPageName(const QUrl& page);

// The gallery's window, which shows one page at a time.
QUrl galleryWindowUrl();

}  // namespace zividadaz::app::gallery
