#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Small pictures made to state one size in their header and hold another in their data, and the
// plain pictures they are made from. Each is a few hundred kilobytes at most, whatever it decodes to.
namespace zividadaz::testing {

// A WebP whose extended header (VP8X) states a canvas of `canvasWidth` x `canvasHeight` over a
// lossless frame (VP8L) of `frameWidth` x `frameHeight` pixels of one colour: some 40 bytes,
// whatever the frame's size. Equal sizes make a plain picture.
std::vector<std::uint8_t> webpOverCanvas(std::uint32_t canvasWidth, std::uint32_t canvasHeight,
                                         std::uint32_t frameWidth, std::uint32_t frameHeight);

// A baseline JPEG of one grey, `width` x `height` pixels (2 bits for each 8 x 8 block: 550 KB at
// 12,000 pixels a side).
std::vector<std::uint8_t> greyJpeg(std::uint32_t width, std::uint32_t height);

// `jpeg` (as `greyJpeg` writes it) with a frame header stating `width` x `height` placed before
// its own: a reader of the first frame header reads that size, a decoder decodes the second.
std::vector<std::uint8_t> withFrameHeaderBefore(std::vector<std::uint8_t> jpeg, std::uint32_t width,
                                                std::uint32_t height);

// A PNG whose header states `statedWidth` x `statedHeight` pixels over the image data of a picture
// of `rowWidth` x `rows` pixels of one colour.
std::vector<std::uint8_t> pngOverRows(std::uint32_t statedWidth, std::uint32_t statedHeight, int rowWidth, int rows);

// `png` with one more chunk of `type` after its header: a compressed text (zTXt, its keyword, then
// deflated text) or colour profile (iCCP, its name, then the deflated profile) of `inflatedBytes`
// zero bytes, deflated to about a thousandth of that (some 1 MB for 1 GiB).
std::vector<std::uint8_t> withCompressedChunk(std::vector<std::uint8_t> png, const char* type,
                                              std::uint64_t inflatedBytes);

// Writes `picture` without its last `endBytes` bytes (its end marker) and then zeros up to
// `fileBytes` in all, as a sparse file: a file of gigabytes taking a few kilobytes of disk.
void writeWithoutEndInSparseFile(const std::filesystem::path& file, std::span<const std::uint8_t> picture,
                                 std::size_t endBytes, std::uint64_t fileBytes);

void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// The whole of `file`; nothing when it cannot be read.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);

}  // namespace zividadaz::testing
