#include "app/shell/tray/TrayIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>

#include "app/design/symbols/SymbolImageCache.h"
#include "app/shell/presenters/TrayMenuModel.h"

namespace zividadaz::app {

namespace {

// The outline is near black and the symbol near white: each is far from one kind of panel.
const QColor kOutlineColour(0x17, 0x17, 0x17);
const QColor kSymbolColour(0xF7, 0xF7, 0xF7);

}  // namespace

QString TrayIconEngine::themeName(bool isRecording) {
  return QString::fromLatin1(isRecording ? kRecordingName : kIdleName);
}

QImage TrayIconEngine::draw(bool isRecording, int pixels) {
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  if (pixels <= 0) return picture;
  // The outline's width grows with the size: one pixel at tray sizes, a sixteenth above.
  const int outline = std::max(1, pixels / 16);
  const int inner = std::max(1, pixels - 2 * outline);
  const QString name = QString::fromLatin1(TrayMenuModel::symbolName(isRecording));
  SymbolImageCache& symbols = SymbolImageCache::shared();
  const QImage dark = symbols.tinted(name, kOutlineColour, QSize(inner, inner));
  const QImage light = symbols.tinted(name, kSymbolColour, QSize(inner, inner));
  QPainter painter(&picture);
  // The dark symbol stamped around the light one's place makes the outline.
  for (int dy = -outline; dy <= outline; ++dy) {
    for (int dx = -outline; dx <= outline; ++dx) {
      if (dx * dx + dy * dy > outline * outline + outline) continue;
      painter.drawImage(outline + dx, outline + dy, dark);
    }
  }
  painter.drawImage(outline, outline, light);
  return picture;
}

QPixmap TrayIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  const int pixels = std::min(size.width(), size.height());
  const QString cacheKey = QStringLiteral("zividadaz-tray-%1-%2").arg(int(isRecording_)).arg(pixels);
  QPixmap drawn;
  if (!QPixmapCache::find(cacheKey, &drawn)) {
    drawn = QPixmap::fromImage(draw(isRecording_, pixels));
    QPixmapCache::insert(cacheKey, drawn);
  }
  return drawn;
}

void TrayIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
  const int pixels = std::min(rect.width(), rect.height());
  const QRect square(rect.x() + (rect.width() - pixels) / 2, rect.y() + (rect.height() - pixels) / 2, pixels, pixels);
  painter->drawPixmap(square, pixmap(square.size(), mode, state));
}

}  // namespace zividadaz::app
