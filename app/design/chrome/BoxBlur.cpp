#include "app/design/chrome/BoxBlur.h"

#include <QImage>
#include <cmath>

#include "engine/graphics/BoxBlur.h"

namespace zividadaz::app {

void boxBlurPremultiplied(QImage& image, double sigma) {
  if (!std::isfinite(sigma) || sigma < 0.5 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // The engine's loop treats the four channels alike, so Qt's byte order needs no conversion.
  graphics::boxBlurPremultiplied({image.bits(), image.width(), image.height(), image.bytesPerLine()}, sigma, sigma,
                                 graphics::BlurEdges::transparent);
}

}  // namespace zividadaz::app
