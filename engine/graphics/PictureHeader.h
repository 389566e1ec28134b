#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/graphics/PictureBytes.h"
#include "engine/support/values/PictureFormat.h"

namespace zividadaz::graphics {

// A picture's size in pixels as its header states it.
struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// How large a picture may be before it is decoded. A decoder allocates the whole picture before
// it reads a pixel, so a file of a few hundred kilobytes that states a huge size costs gigabytes:
// every picture a project names is held to bounds read from its header first.
struct PictureBounds {
  std::uint32_t maxSide = 0;
  std::uint64_t maxPixels = 0;

  // Both sides at least 1 and at most `maxSide`, and their product at most `maxPixels`.
  bool admits(const PictureSize& size) const noexcept;
};

// What a picture's header says: its format and its size.
struct PictureHeader {
  PictureFormat format = PictureFormat::png;
  PictureSize size;

  friend bool operator==(const PictureHeader&, const PictureHeader&) = default;
};

// The format and size stated by the header of a PNG (its IHDR), JPEG (its first frame header),
// GIF, BMP, WebP, TIFF or Netpbm picture, read without decoding a pixel; none when `bytes` hold no
// whole header of these formats.
std::optional<PictureHeader> pictureHeaderOf(PictureBytes& bytes);

// The size stated by the header of a PNG (its IHDR), JPEG (its first frame header), GIF, BMP,
// WebP, TIFF or Netpbm picture in `bytes`, read without decoding a pixel; none when `bytes` hold no whole
// header of these formats.
std::optional<PictureSize> pictureSizeOf(std::span<const std::uint8_t> bytes);

// Whether the data of the picture in `bytes` holds no more and no less than the picture its header
// states, as far as that is told without decoding it: a PNG's image data must inflate to exactly
// the stated rows (`pngImageDataFitsHeader`: its decoders draw the stated rows from whatever the
// data holds). The decoders of the other formats size the picture from its data, so their decoded
// size tells instead: true for them.
bool pictureDataFitsHeader(std::span<const std::uint8_t> bytes);

}  // namespace zividadaz::graphics
