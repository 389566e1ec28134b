#include "app/design/color/RivudadiRudozi.h"

#include <algorithm>
#include <cmath>

#include "app/design/SharedQmlSingleton.h"
#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"

namespace zividadaz::app {

QColor toQColor(const HexColor& colour) {
  const double alpha = std::isfinite(colour.alpha) ? std::clamp(colour.alpha, 0.0, 1.0) : 0.0;
  QColor result(colour.red, colour.green, colour.blue);
  result.setAlphaF(static_cast<float>(alpha));
  return result;
}

RivudadiRudozi& RivudadiRudozi::shared() {
  assertMainThread("RivudadiRudozi");
  static RivudadiRudozi instance;
  return instance;
}

RivudadiRudozi* RivudadiRudozi::create(QQmlEngine*, QJSEngine*) {
  return shareWithQmlEngine(shared(), "RivudadiRudozi");
}

Appearance RivudadiRudozi::appearanceFromQml(int scheme) {
  return scheme == Dark ? Appearance::dark : Appearance::light;
}

RivudadiRudozi::ColorScheme RivudadiRudozi::appearance() const {
  return appearance_ == Appearance::dark ? Dark : Light;
}

void RivudadiRudozi::setAppearance(ColorScheme appearance) {
  assertMainThread("RivudadiRudozi");
  const Appearance resolved = appearanceFromQml(appearance);
  if (resolved == appearance_) {
    return;
  }
  appearance_ = resolved;
  emit appearanceChanged();
}

QColor RivudadiRudozi::colour(PaletteColor entry) const {
  return toQColor(paletteColor(entry).resolve(appearance_));
}


QColor RivudadiRudozi::hex(const QString& text) const {
  return toQColor(HexColor::parse(text.toStdString()));
}

QColor RivudadiRudozi::withOpacity(const QColor& colour, double opacity) const {
  const double alpha = std::isfinite(opacity) ? std::clamp(colour.alphaF() * opacity, 0.0, 1.0) : 0.0;
  QColor result = colour;
  result.setAlphaF(static_cast<float>(alpha));
  return result;
}

QColor RivudadiRudozi::withAlpha(const QColor& colour, double alpha) const {
  QColor result = colour;
  result.setAlphaF(static_cast<float>(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0));
  return result;
}

QStringList RivudadiRudozi::entryNames() const {
  QStringList names;
  for (const PaletteEntry& entry : paletteEntries()) {
    names.append(qStringFromUtf8(entry.name));
  }
  return names;
}

}  // namespace zividadaz::app
