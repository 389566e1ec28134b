#include "engine/graphics/PngChunks.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/support/values/ByteOrder.h"

namespace zividadaz::graphics {
namespace {

constexpr std::size_t kSignatureBytes = 8;
// A chunk's length and type before its data, its checksum after.
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kChunkOverheadBytes = kChunkHeaderBytes + 4;

bool drawnFrom(const std::uint8_t* type) {
  static constexpr std::array<std::string_view, 10> kKept{"IHDR", "PLTE", "IDAT", "IEND", "tRNS",
                                                         "gAMA", "cHRM", "sRGB", "sBIT", "pHYs"};
  const std::string_view name(reinterpret_cast<const char*>(type), 4);
  for (const std::string_view kept : kKept) {
    if (name == kept) return true;
  }
  return false;
}

}  // namespace

std::optional<std::size_t> keepPngDrawingChunks(std::span<std::uint8_t> png) {
  if (png.size() < kSignatureBytes || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", kSignatureBytes) != 0) {
    return std::nullopt;
  }
  std::size_t kept = kSignatureBytes;
  std::size_t at = kSignatureBytes;
  while (png.size() - at >= kChunkHeaderBytes) {
    const std::uint64_t length = bigEndian(png.data() + at, 4);
    if (png.size() - at < kChunkOverheadBytes || length > png.size() - at - kChunkOverheadBytes) return std::nullopt;
    const std::size_t whole = kChunkOverheadBytes + static_cast<std::size_t>(length);
    const bool end = std::memcmp(png.data() + at + 4, "IEND", 4) == 0;
    if (drawnFrom(png.data() + at + 4)) {
      if (kept != at) std::memmove(png.data() + kept, png.data() + at, whole);
      kept += whole;
    }
    at += whole;
    if (end) break;
  }
  return kept;
}

}  // namespace zividadaz::graphics
