#include "engine/graphics/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/graphics/PictureBytes.h"
#include "engine/graphics/PngChunks.h"
#include "engine/graphics/PngImageData.h"
#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz::graphics {
namespace {

// What a camera or editor writes beside the pixels: EXIF (64 KB a segment), colour profiles,
// thumbnails, XMP.
constexpr std::uint64_t kMetadataBytes = std::uint64_t{8} << 20;
// Filter bytes, row padding, a few rows of interlacing passes.
constexpr std::uint64_t kRowBytes = 16;

std::uint64_t maxBytesPerPixel(PictureFormat format) noexcept {
  switch (format) {
    case PictureFormat::png: return 9;   // sixteen-bit RGBA, deflated an eighth larger at worst
    case PictureFormat::jpeg: return 12;  // four components of noise at full quality, progressive
    case PictureFormat::gif: return 2;    // twelve-bit codes of eight-bit pixels
    case PictureFormat::bmp: return 8;
    case PictureFormat::webp: return 8;
    case PictureFormat::tiff: return 16;  // four channels of 32-bit samples, uncompressed
    case PictureFormat::pbm:
    case PictureFormat::pgm:
    case PictureFormat::ppm: return 20;  // "65535 " for each of three samples, as plain text
  }
  return 0;
}

// Steps over a chain of GIF sub-blocks (a length byte, then that many bytes) ending in an empty
// one; none when the chain runs past `bytes`.
std::optional<std::size_t> afterSubBlocks(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size()) {
    const std::size_t length = bytes[at];
    at += 1 + length;
    if (length == 0) return at;
  }
  return std::nullopt;
}

// Where the first picture of the GIF in `bytes` ends: after its header, its global colour table,
// any extensions before the picture, the picture's descriptor, its local colour table and its
// compressed data. None when the first picture runs past `bytes` or the GIF holds none.
std::optional<std::size_t> gifFirstPictureEnd(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kScreenEnd = 13;  // signature, screen descriptor
  if (bytes.size() < kScreenEnd) return std::nullopt;
  const auto colourTableBytes = [](std::uint8_t flags) -> std::size_t {
    return (flags & 0x80) != 0 ? 3 * (std::size_t{2} << (flags & 0x07)) : 0;
  };
  std::optional<std::size_t> at = kScreenEnd + colourTableBytes(bytes[10]);
  while (at && *at < bytes.size()) {
    const std::uint8_t introducer = bytes[*at];
    if (introducer == 0x21) {  // an extension: its label, then its sub-blocks
      at = afterSubBlocks(bytes, *at + 2);
    } else if (introducer == 0x2C) {  // the picture: descriptor, colour table, code size, data
      constexpr std::size_t kDescriptorBytes = 10;
      if (bytes.size() - *at < kDescriptorBytes) return std::nullopt;
      return afterSubBlocks(bytes, *at + kDescriptorBytes + colourTableBytes(bytes[*at + 9]) + 1);
    } else {
      return std::nullopt;  // the trailer before any picture, or no GIF block at all
    }
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t maxPictureFileBytes(const PictureHeader& header) noexcept {
  const std::uint64_t pixels = std::uint64_t{header.size.width} * header.size.height;
  return pixels * maxBytesPerPixel(header.format) + std::uint64_t{header.size.height} * kRowBytes + kMetadataBytes;
}

std::optional<PictureFile> readPictureFile(const std::filesystem::path& file, const PictureBounds& bounds) {
  // Non-blocking: a pipe put where a picture was named opens without a writer.
  const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (descriptor.get() < 0 || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  // Read through the descriptor checked above, not the path again, which may have changed since.
  DescriptorPictureBytes source(descriptor.get());
  const std::optional<PictureHeader> header = pictureHeaderOf(source);
  if (!header || !bounds.admits(header->size)) return std::nullopt;
  const auto fileBytes = static_cast<std::uint64_t>(status.st_size);
  const std::uint64_t most = maxPictureFileBytes(*header);
  // An animation goes on past its first picture, which is all that is decoded.
  if (fileBytes > most && header->format != PictureFormat::gif) return std::nullopt;
  const auto count = static_cast<std::size_t>(std::min(fileBytes, most));

  PictureFile picture{*header, std::vector<std::uint8_t>(count + kPictureBytesPadding)};
  if (!source.read(0, count, picture.bytes.data())) return std::nullopt;
  std::size_t kept = count;
  const std::span<std::uint8_t> read(picture.bytes.data(), count);
  if (header->format == PictureFormat::png) {
    MemoryPictureBytes inMemory(read);
    if (!pngImageDataFitsHeader(inMemory)) return std::nullopt;
    const std::optional<std::size_t> drawn = keepPngDrawingChunks(read);
    if (!drawn) return std::nullopt;
    kept = *drawn;
  } else if (header->format == PictureFormat::gif) {
    const std::optional<std::size_t> end = gifFirstPictureEnd(read);
    if (!end) return std::nullopt;
    kept = *end;
    picture.bytes[kept++] = 0x3B;  // the trailer: the file ends after its first picture
  }
  picture.bytes.resize(kept + kPictureBytesPadding);
  std::fill(picture.bytes.begin() + static_cast<std::ptrdiff_t>(kept), picture.bytes.end(), std::uint8_t{0});
  return picture;
}

}  // namespace zividadaz::graphics
