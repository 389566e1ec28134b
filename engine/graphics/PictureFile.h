#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/PictureHeader.h"
#include "engine/support/values/PictureFormat.h"

namespace zividadaz::graphics {

// The bytes of a picture file as its decoder is to see them, read only when they hold no more
// than the picture their header states can need. A decoder reads and inflates what lies around a
// picture's pixels as well as the pixels: a 16 x 16 picture whose file goes on for gigabytes past
// its end, or carries a compressed chunk inflating to a gigabyte, costs gigabytes however small
// its pixels are. The bytes are bounded before any is read, so a picture costs what its pixels
// cost.
struct PictureFile {
  PictureHeader header;
  // The bytes to decode, then `kPictureBytesPadding` zero bytes.
  std::vector<std::uint8_t> bytes;

  std::size_t byteCount() const noexcept { return bytes.size() - kPictureBytesPadding; }
  std::span<const std::uint8_t> picture() const noexcept { return {bytes.data(), byteCount()}; }
};

// The most bytes a file of `header`'s format may take for a picture of `header`'s size: its
// pixels at the most bytes a pixel takes in that format's deepest plain form (sixteen-bit RGBA in
// a PNG, whose data may also deflate badly; a plain-text Netpbm of sixteen-bit samples; ...), a
// few bytes a row, and a few megabytes for what a camera or editor writes beside the pixels
// (metadata, colour profiles, a thumbnail).
std::uint64_t maxPictureFileBytes(const PictureHeader& header) noexcept;

// The bytes of the picture file `file` to decode, or none when it cannot be read, is no regular
// file, its header states no size (`pictureHeaderOf`) or one `bounds` does not admit, it is longer
// than `maxPictureFileBytes`, or its data holds another picture than its header states as far as
// that is told without decoding it. By format:
// - PNG: its image data must inflate to exactly the stated rows (`pngImageDataFitsHeader`); only
//   the chunks the picture is drawn from are kept (`keepPngDrawingChunks`).
// - GIF: only the header and the first picture are kept, so an animation may be longer than one
//   picture can need; a first picture that runs past the bound or the file is refused.
// Reading costs at most `maxPictureFileBytes` bytes of memory and one pass over them. Any thread.
std::optional<PictureFile> readPictureFile(const std::filesystem::path& file, const PictureBounds& bounds);

}  // namespace zividadaz::graphics
