#include "app/design/text/Typography.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

// Qt turns point sizes into pixels with the primary screen's logical resolution (72 points per
// inch); without a screen it assumes 96.
double logicalDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

QString Typography::family() const {
  return QStringLiteral("Inter");
}

QFont Typography::font(double size, int weight, double letterSpacing) const {
  return makeFont(size, static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)), letterSpacing);
}

QFont Typography::monospacedFont(double size, int weight) const {
  QFont font = makeFont(size, static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  font.setFamilies({QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::Monospace);
  return font;
}

QFont Typography::makeFont(double size, QFont::Weight weight, double letterSpacing) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")});
  const double pixels = std::isfinite(size) && size > 0 ? size : 11.0;
  font.setPointSizeF(pixels * 72.0 / logicalDotsPerInch());
  font.setWeight(weight);
  if (std::isfinite(letterSpacing) && letterSpacing != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  }
  return font;
}

}  // namespace zividadaz::app
