#include "tests/support/CraftedPictures.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include <zlib.h>

#include "tests/support/TestPictures.h"

namespace zividadaz::testing {
namespace {

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const char* text) {
  for (; *text != '\0'; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// Bits packed from the lowest bit of each byte up, as a VP8L stream has them.
struct LowFirstBits {
  std::vector<std::uint8_t> bytes;
  int used = 0;

  void put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i, ++used) {
      if (used % 8 == 0) bytes.push_back(0);
      bytes.back() = static_cast<std::uint8_t>(bytes.back() | (((value >> i) & 1u) << (used % 8)));
    }
  }
};

// A VP8L frame of one opaque colour: each of its five prefix codes is a "simple" code of one
// symbol, which takes no bits, so the frame has no pixel data at all.
std::vector<std::uint8_t> uniformVp8l(std::uint32_t width, std::uint32_t height) {
  LowFirstBits bits;
  bits.put(0x2F, 8);        // signature
  bits.put(width - 1, 14);
  bits.put(height - 1, 14);
  bits.put(0, 1);           // no alpha
  bits.put(0, 3);           // version
  bits.put(0, 1);           // no transform
  bits.put(0, 1);           // no colour cache
  bits.put(0, 1);           // one group of prefix codes for the whole frame
  // Green, red, blue, alpha, distance.
  for (std::uint32_t symbol : {0x80u, 0x30u, 0x60u, 0xFFu, 0u}) {
    bits.put(1, 1);  // simple code
    bits.put(0, 1);  // of one symbol
    bits.put(1, 1);  // written in 8 bits
    bits.put(symbol, 8);
  }
  return bits.bytes;
}

void putJpegSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, std::initializer_list<std::uint8_t> body) {
  out.push_back(0xFF);
  out.push_back(marker);
  putBig(out, static_cast<std::uint32_t>(body.size() + 2), 2);
  out.insert(out.end(), body);
}

std::vector<std::uint8_t> frameHeader(std::uint32_t width, std::uint32_t height) {
  // Baseline, 8 bits, one component with 1 x 1 sampling and quantisation table 0.
  std::vector<std::uint8_t> segment;
  putJpegSegment(segment, 0xC0,
                 {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                  static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
  return segment;
}

}  // namespace

std::vector<std::uint8_t> webpOverCanvas(std::uint32_t canvasWidth, std::uint32_t canvasHeight,
                                         std::uint32_t frameWidth, std::uint32_t frameHeight) {
  std::vector<std::uint8_t> frame = uniformVp8l(frameWidth, frameHeight);
  const std::uint32_t frameLength = static_cast<std::uint32_t>(frame.size());
  if (frame.size() % 2 == 1) frame.push_back(0);  // chunks are padded to even lengths
  std::vector<std::uint8_t> out;
  putText(out, "RIFF");
  putLittle(out, static_cast<std::uint32_t>(4 + (8 + 10) + 8 + frame.size()), 4);
  putText(out, "WEBP");
  putText(out, "VP8X");
  putLittle(out, 10, 4);
  putLittle(out, 0, 4);  // no flags
  putLittle(out, canvasWidth - 1, 3);
  putLittle(out, canvasHeight - 1, 3);
  putText(out, "VP8L");
  putLittle(out, frameLength, 4);
  out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

std::vector<std::uint8_t> greyJpeg(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{0xFF, 0xD8};
  std::vector<std::uint8_t> quantisation(65, 1);
  quantisation[0] = 0;  // 8-bit table 0
  out.insert(out.end(), {0xFF, 0xDB, 0, 67});
  out.insert(out.end(), quantisation.begin(), quantisation.end());
  const std::vector<std::uint8_t> frame = frameHeader(width, height);
  out.insert(out.end(), frame.begin(), frame.end());
  // One code of one bit ("0") in each table: the DC difference 0, and the end of a block.
  for (std::uint8_t table : {std::uint8_t{0x00}, std::uint8_t{0x10}}) {
    out.insert(out.end(), {0xFF, 0xC4, 0, 2 + 1 + 16 + 1, table, 1});
    out.insert(out.end(), 15, 0);
    out.push_back(0);
  }
  putJpegSegment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
  const std::uint64_t blocks = std::uint64_t{(width + 7) / 8} * ((height + 7) / 8);
  out.insert(out.end(), static_cast<std::size_t>((2 * blocks + 7) / 8), 0);
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

std::vector<std::uint8_t> withFrameHeaderBefore(std::vector<std::uint8_t> jpeg, std::uint32_t width,
                                                std::uint32_t height) {
  const std::array<std::uint8_t, 2> ownFrame{0xFF, 0xC0};
  const auto at = std::search(jpeg.begin(), jpeg.end(), ownFrame.begin(), ownFrame.end());
  const std::vector<std::uint8_t> earlier = frameHeader(width, height);
  jpeg.insert(at, earlier.begin(), earlier.end());
  return jpeg;
}

std::vector<std::uint8_t> pngOverRows(std::uint32_t statedWidth, std::uint32_t statedHeight, int rowWidth, int rows) {
  return restatedPng(solidColourPng(rowWidth, rows, 0.2, 0.4, 0.6), statedWidth, statedHeight);
}

std::vector<std::uint8_t> withCompressedChunk(std::vector<std::uint8_t> png, const char* type,
                                              std::uint64_t inflatedBytes) {
  std::vector<std::uint8_t> chunk;
  putText(chunk, type);
  putText(chunk, "Comment");
  chunk.push_back(0);  // the name's end
  chunk.push_back(0);  // deflated
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
  const std::vector<std::uint8_t> zeros(std::size_t{1} << 20);
  std::vector<std::uint8_t> out(std::size_t{1} << 16);
  for (std::uint64_t left = inflatedBytes; true;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
    left -= count;
    stream.next_in = const_cast<std::uint8_t*>(zeros.data());
    stream.avail_in = static_cast<uInt>(count);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      status = deflate(&stream, flush);
      chunk.insert(chunk.end(), out.data(), out.data() + (out.size() - stream.avail_out));
    } while (stream.avail_out == 0);
    if (status == Z_STREAM_END) break;
  }
  deflateEnd(&stream);
  std::vector<std::uint8_t> framed;
  putBig(framed, static_cast<std::uint32_t>(chunk.size() - 4), 4);
  framed.insert(framed.end(), chunk.begin(), chunk.end());
  putBig(framed, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))), 4);
  constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4;
  png.insert(png.begin() + kHeaderEnd, framed.begin(), framed.end());
  return png;
}

void writeWithoutEndInSparseFile(const std::filesystem::path& file, std::span<const std::uint8_t> picture,
                                 std::size_t endBytes, std::uint64_t fileBytes) {
  writeBytes(file, picture.first(picture.size() - endBytes));
  std::filesystem::resize_file(file, fileBytes);
}

void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace zividadaz::testing
