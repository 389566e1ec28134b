#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/support/values/ByteOrder.h"

namespace zividadaz::media {

// One top-level box's place in a QuickTime/MP4 file; `whole` is false for one that runs past the
// end of the file.
struct MovieBoxHeader {
  std::string_view type;
  std::uint64_t size = 0;
  std::uint32_t headerBytes = 8;
  bool whole = false;
};

// Reads the boxes of an open file of `fileSize` bytes by their headers, with `pread`, so the file
// position of `fd` is left alone. Throws `FileError` naming `file` when a read fails.
class MovieBoxReader {
 public:
  MovieBoxReader(int fd, std::uint64_t fileSize, const std::filesystem::path& file)
      : fd_(fd), fileSize_(fileSize), file_(file) {}

  // The header of the box at `at`; false when not even a header fits before the end. The type
  // stays valid until the next read.
  bool read(std::uint64_t at, MovieBoxHeader& box);
  // `count` bytes from `at`, all of which must lie in the file.
  std::vector<unsigned char> bytes(std::uint64_t at, std::size_t count);

 private:
  void readAt(std::uint64_t at, unsigned char* into, std::size_t count);

  const int fd_;
  const std::uint64_t fileSize_;
  const std::filesystem::path& file_;
  std::array<unsigned char, 8> header_{};
  std::array<char, 4> type_{};
};

// The size in bytes of the open file `fd`, which a reader of its boxes is made with. Throws
// `FileError` naming `file` when it cannot be asked.
std::uint64_t movieFileSize(int fd, const std::filesystem::path& file);

}  // namespace zividadaz::media
