#include "engine/graphics/PngImageData.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/support/values/ByteOrder.h"

namespace zividadaz::graphics {
namespace {

struct PngHeader {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t bitsPerPixel = 0;
  bool interlaced = false;
};

constexpr std::uint64_t kHeaderEnd = 8 + 8 + 13 + 4;  // signature, IHDR's length and type, its data, its checksum

std::optional<PngHeader> headerOf(PictureBytes& bytes) {
  std::array<std::uint8_t, kHeaderEnd> head{};
  if (!bytes.read(0, head.size(), head.data())) return std::nullopt;
  if (std::memcmp(head.data(), "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) != 0) return std::nullopt;
  const std::uint8_t* fields = head.data() + 16;
  const std::uint64_t bitDepth = fields[8];
  std::uint64_t channels = 0;
  switch (fields[9]) {  // the colour type
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette indices
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
    default: return std::nullopt;
  }
  if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16) return std::nullopt;
  if (fields[12] > 1) return std::nullopt;
  return PngHeader{bigEndian(fields, 4), bigEndian(fields + 4, 4), channels * bitDepth, fields[12] == 1};
}

// Bytes of `rows` filtered rows of `width` pixels: a filter byte, then the packed pixels.
std::uint64_t rowBytes(std::uint64_t width, std::uint64_t rows, std::uint64_t bitsPerPixel) {
  if (width == 0 || rows == 0) return 0;
  return rows * (1 + (width * bitsPerPixel + 7) / 8);
}

std::uint64_t statedDataBytes(const PngHeader& header) {
  if (!header.interlaced) return rowBytes(header.width, header.height, header.bitsPerPixel);
  struct Pass {
    std::uint64_t x, y, stepX, stepY;
  };
  // Adam7: each pass holds every stepX-th pixel of every stepY-th row from (x, y); an empty pass
  // has no rows at all, not even filter bytes.
  constexpr std::array<Pass, 7> kPasses{
      {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  std::uint64_t total = 0;
  for (const Pass& pass : kPasses) {
    const std::uint64_t width = header.width > pass.x ? (header.width - pass.x + pass.stepX - 1) / pass.stepX : 0;
    const std::uint64_t rows = header.height > pass.y ? (header.height - pass.y + pass.stepY - 1) / pass.stepY : 0;
    total += rowBytes(width, rows, header.bitsPerPixel);
  }
  return total;
}

// zlib's inflate state, ended however the check ends.
class Inflater {
 public:
  Inflater() { ready_ = inflateInit(&stream_) == Z_OK; }
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  bool ready() const noexcept { return ready_; }
  z_stream& stream() noexcept { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

bool pngImageDataFitsHeader(PictureBytes& bytes) {
  const std::optional<PngHeader> header = headerOf(bytes);
  if (!header) return false;
  const std::uint64_t stated = statedDataBytes(*header);
  Inflater inflater;
  if (!inflater.ready()) return false;
  z_stream& stream = inflater.stream();
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  std::vector<std::uint8_t> input(kBlock);
  std::vector<std::uint8_t> output(kBlock);
  std::uint64_t inflated = 0;
  bool ended = false;
  std::uint64_t at = kHeaderEnd;
  std::array<std::uint8_t, 8> chunk{};
  // Every chunk costs at least 12 bytes read, so the walk ends with the file.
  while (!ended && bytes.read(at, chunk.size(), chunk.data())) {
    const std::uint64_t length = bigEndian(chunk.data(), 4);
    if (length > 0x7FFFFFFF) return false;
    if (std::memcmp(chunk.data() + 4, "IEND", 4) == 0) break;
    const std::uint64_t dataStart = at + chunk.size();
    at = dataStart + length + 4;
    if (std::memcmp(chunk.data() + 4, "IDAT", 4) != 0) continue;
    for (std::uint64_t done = 0; done < length && !ended;) {
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, length - done));
      if (!bytes.read(dataStart + done, count, input.data())) return false;
      done += count;
      stream.next_in = input.data();
      stream.avail_in = static_cast<uInt>(count);
      while (!ended) {
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Everything this block held is out: the stream goes on in the next one.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
        if (status != Z_OK && status != Z_STREAM_END) return false;
        inflated += output.size() - stream.avail_out;
        if (inflated > stated) return false;
        ended = status == Z_STREAM_END;
        // A full output buffer may leave more to give without more input.
        if (stream.avail_in == 0 && stream.avail_out > 0) break;
      }
    }
  }
  return ended && inflated == stated;
}

}  // namespace zividadaz::graphics
