#include "app/recorder/x11/X11CursorAppearance.h"

#include <openssl/evp.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zividadaz::app {
namespace {

struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

std::optional<SharedBytes> encodedPng(const X11CursorImage& image) {
  const QImage picture(reinterpret_cast<const uchar*>(image.argb.data()), image.width, image.height,
                       static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32_Premultiplied);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG") || png.isEmpty()) return std::nullopt;
  const auto* begin = reinterpret_cast<const std::uint8_t*>(png.constData());
  return SharedBytes(std::vector<std::uint8_t>(begin, begin + png.size()));
}

}  // namespace

std::string cursorAppearanceIdentifier(std::span<const std::uint8_t> argbBytes, int width, int height, int hotSpotX,
                                       int hotSpotY) {
  const std::string suffix = "|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
                             std::to_string(hotSpotX) + "|" + std::to_string(hotSpotY);
  const std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestLength = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), argbBytes.data(), argbBytes.size()) != 1 ||
      EVP_DigestUpdate(context.get(), suffix.data(), suffix.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &digestLength) != 1) {
    throw std::runtime_error("SHA-256 of the cursor image failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digestLength);
  for (unsigned int i = 0; i < digestLength; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xf]);
  }
  return hex;
}

std::optional<CursorAppearance> cursorAppearanceOf(const X11CursorImage& image) {
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  const auto pixelCount = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.argb.size() < pixelCount) return std::nullopt;
  const X11CursorImage exact{image.width, image.height, image.xhot, image.yhot, image.argb.first(pixelCount)};
  std::optional<SharedBytes> png = encodedPng(exact);
  if (!png) return std::nullopt;
  const int hotSpotX = image.xhot;
  const int hotSpotY = std::max(0, image.height - image.yhot);
  const auto bytes = std::as_bytes(exact.argb);
  CursorAppearance appearance;
  appearance.identifier = cursorAppearanceIdentifier(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, image.width, image.height, hotSpotX, hotSpotY);
  appearance.pngData = std::move(*png);
  appearance.hotSpot = Vec2{static_cast<double>(hotSpotX), static_cast<double>(hotSpotY)};
  appearance.pixelSize = Vec2{static_cast<double>(image.width), static_cast<double>(image.height)};
  return appearance;
}

}  // namespace zividadaz::app
