#pragma once

#include <QRgb>
#include <cstdint>

namespace zividadaz::app {

// Multiplies the four 8-bit channels of a premultiplied pixel by `factor` / 255, rounded.
inline QRgb scaledPixel(QRgb pixel, unsigned factor) {
  std::uint32_t redBlue = (pixel & 0xff00ff) * factor;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ff) * factor;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return alphaGreen | redBlue;
}

// Premultiplied source over premultiplied destination.
inline QRgb pixelOver(QRgb source, QRgb destination) {
  return source + scaledPixel(destination, 255 - qAlpha(source));
}

}  // namespace zividadaz::app
