#include "engine/graphics/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/graphics/PictureBytes.h"
#include "engine/graphics/PngImageData.h"
#include "engine/support/values/ByteOrder.h"

namespace zividadaz::graphics {
namespace {

// Header fields here are at most four bytes wide.
std::uint32_t bigEndian(const std::uint8_t* p, int count) {
  return static_cast<std::uint32_t>(zividadaz::bigEndian(p, count));
}

std::uint32_t littleEndian(const std::uint8_t* p, int count) {
  return static_cast<std::uint32_t>(zividadaz::littleEndian(p, count));
}

bool startsWith(const std::uint8_t* p, const char* text) {
  return std::memcmp(p, text, std::strlen(text)) == 0;
}

// A JPEG states its size in its first start-of-frame segment, after any number of others
// (metadata, tables); each segment's length is read to step over it.
std::optional<PictureSize> jpegSize(PictureBytes& bytes) {
  // Segments each take at least 4 bytes: a picture that lists more is not one to trust.
  constexpr int kMaxSegments = 4096;
  std::uint64_t at = 2;
  std::array<std::uint8_t, 9> segment{};
  for (int read = 0; read < kMaxSegments; ++read) {
    if (!bytes.read(at, 4, segment.data()) || segment[0] != 0xFF) return std::nullopt;
    const std::uint8_t marker = segment[1];
    if (marker == 0xFF) {  // a fill byte before the marker
      at += 1;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the picture's data or end, no frame header
    const std::uint32_t length = bigEndian(segment.data() + 2, 2);
    if (length < 2) return std::nullopt;
    const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      if (length < 7 || !bytes.read(at + 4, 5, segment.data())) return std::nullopt;
      return PictureSize{bigEndian(segment.data() + 3, 2), bigEndian(segment.data() + 1, 2)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

// A TIFF states its size as two entries (256 and 257) of its first directory.
std::optional<PictureSize> tiffSize(PictureBytes& bytes, bool little) {
  constexpr std::uint32_t kMaxEntries = 4096;
  const auto number = [little](const std::uint8_t* p, int count) {
    return little ? littleEndian(p, count) : bigEndian(p, count);
  };
  std::array<std::uint8_t, 4> word{};
  if (!bytes.read(4, 4, word.data())) return std::nullopt;
  const std::uint64_t directory = number(word.data(), 4);
  if (!bytes.read(directory, 2, word.data())) return std::nullopt;
  const std::uint32_t entries = number(word.data(), 2);
  if (entries == 0 || entries > kMaxEntries) return std::nullopt;
  std::vector<std::uint8_t> table(std::size_t{entries} * 12);
  if (!bytes.read(directory + 2, table.size(), table.data())) return std::nullopt;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = table.data() + std::size_t{i} * 12;
    const std::uint32_t tag = number(entry, 2);
    const std::uint32_t type = number(entry + 2, 2);
    if (tag != 256 && tag != 257) continue;
    std::optional<std::uint32_t> value;
    if (type == 3) value = number(entry + 8, 2);  // SHORT
    if (type == 4) value = number(entry + 8, 4);  // LONG
    (tag == 256 ? width : height) = value;
  }
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

std::optional<PictureSize> webpSize(const std::uint8_t* head) {
  if (startsWith(head + 12, "VP8 ")) {
    if (head[23] != 0x9D || head[24] != 0x01 || head[25] != 0x2A) return std::nullopt;
    return PictureSize{littleEndian(head + 26, 2) & 0x3FFF, littleEndian(head + 28, 2) & 0x3FFF};
  }
  if (startsWith(head + 12, "VP8L")) {
    if (head[20] != 0x2F) return std::nullopt;
    const std::uint32_t bits = littleEndian(head + 21, 4);
    return PictureSize{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
  }
  if (startsWith(head + 12, "VP8X")) return PictureSize{littleEndian(head + 24, 3) + 1, littleEndian(head + 27, 3) + 1};
  return std::nullopt;
}

std::optional<PictureSize> bmpSize(const std::uint8_t* head) {
  if (littleEndian(head + 14, 4) == 12) return PictureSize{littleEndian(head + 18, 2), littleEndian(head + 20, 2)};
  // Signed: a negative height stores the rows top-down.
  const auto width = static_cast<std::int32_t>(littleEndian(head + 18, 4));
  const auto height = static_cast<std::int32_t>(littleEndian(head + 22, 4));
  const auto side = [](std::int32_t v) { return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v); };
  return PictureSize{side(width), side(height)};
}

// A Netpbm picture (P1 to P6) states its width and height as decimal text after its magic
// number, with white space and comments between.
std::optional<PictureSize> netpbmSize(PictureBytes& bytes) {
  // Comments may run long, but a header past this is not one to trust.
  constexpr std::uint64_t kMaxHeaderBytes = 4096;
  std::uint64_t at = 2;
  std::uint8_t c = 0;
  const auto number = [&]() -> std::optional<std::uint32_t> {
    while (at < kMaxHeaderBytes && bytes.read(at, 1, &c)) {
      if (c == '#') {
        while (at < kMaxHeaderBytes && bytes.read(at, 1, &c) && c != '\n') ++at;
      } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        break;
      }
      ++at;
    }
    std::uint64_t value = 0;
    int digits = 0;
    while (digits < 10 && bytes.read(at, 1, &c) && c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      ++digits;
      ++at;
    }
    if (digits == 0 || value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  };
  const std::optional<std::uint32_t> width = number();
  const std::optional<std::uint32_t> height = width ? number() : std::nullopt;
  if (!height) return std::nullopt;
  return PictureSize{*width, *height};
}

std::optional<PictureSize> sizeOf(PictureBytes& bytes, PictureFormat& format) {
  // The fixed part every format's size lies in (a WebP's is the longest).
  std::array<std::uint8_t, 30> head{};
  const std::size_t available = [&] {
    for (std::size_t count = head.size(); count > 0; --count) {
      if (bytes.read(0, count, head.data())) return count;
    }
    return std::size_t{0};
  }();
  const auto has = [available](std::size_t count) { return available >= count; };
  if (has(24) && startsWith(head.data(), "\x89PNG\r\n\x1a\n") && startsWith(head.data() + 12, "IHDR")) {
    format = PictureFormat::png;
    return PictureSize{bigEndian(head.data() + 16, 4), bigEndian(head.data() + 20, 4)};
  }
  if (has(2) && head[0] == 0xFF && head[1] == 0xD8) {
    format = PictureFormat::jpeg;
    return jpegSize(bytes);
  }
  if (has(10) && (startsWith(head.data(), "GIF87a") || startsWith(head.data(), "GIF89a"))) {
    format = PictureFormat::gif;
    return PictureSize{littleEndian(head.data() + 6, 2), littleEndian(head.data() + 8, 2)};
  }
  if (has(26) && startsWith(head.data(), "BM")) {
    format = PictureFormat::bmp;
    return bmpSize(head.data());
  }
  if (has(30) && startsWith(head.data(), "RIFF") && startsWith(head.data() + 8, "WEBP")) {
    format = PictureFormat::webp;
    return webpSize(head.data());
  }
  const bool littleTiff = has(8) && startsWith(head.data(), "II*");
  if (littleTiff || (has(8) && std::memcmp(head.data(), "MM\0*", 4) == 0)) {
    format = PictureFormat::tiff;
    return tiffSize(bytes, littleTiff);
  }
  if (has(3) && head[0] == 'P' && head[1] >= '1' && head[1] <= '6') {
    // P1 and P4 are bitmaps, P2 and P5 grey, P3 and P6 colour: plain text or binary.
    constexpr PictureFormat kKinds[] = {PictureFormat::pbm, PictureFormat::pgm, PictureFormat::ppm};
    format = kKinds[(head[1] - '1') % 3];
    return netpbmSize(bytes);
  }
  return std::nullopt;
}

bool dataFitsHeader(PictureBytes& bytes) {
  std::array<std::uint8_t, 8> signature{};
  if (bytes.read(0, signature.size(), signature.data()) && startsWith(signature.data(), "\x89PNG\r\n\x1a\n")) {
    return pngImageDataFitsHeader(bytes);
  }
  return true;
}

}  // namespace

bool PictureBounds::admits(const PictureSize& size) const noexcept {
  if (size.width < 1 || size.height < 1 || size.width > maxSide || size.height > maxSide) return false;
  return std::uint64_t{size.width} * size.height <= maxPixels;
}

std::optional<PictureHeader> pictureHeaderOf(PictureBytes& bytes) {
  PictureFormat format = PictureFormat::png;
  const std::optional<PictureSize> size = sizeOf(bytes, format);
  if (!size) return std::nullopt;
  return PictureHeader{format, *size};
}

std::optional<PictureSize> pictureSizeOf(std::span<const std::uint8_t> bytes) {
  MemoryPictureBytes source(bytes);
  const std::optional<PictureHeader> header = pictureHeaderOf(source);
  return header ? std::optional(header->size) : std::nullopt;
}

bool pictureDataFitsHeader(std::span<const std::uint8_t> bytes) {
  MemoryPictureBytes source(bytes);
  return dataFitsHeader(source);
}

}  // namespace zividadaz::graphics
