#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zividadaz::graphics {

// Where a picture's bytes are read from: memory, or a file read only as far as it is asked to be.
class PictureBytes {
 public:
  virtual ~PictureBytes() = default;
  // `count` bytes from `at`; false when they do not all exist.
  virtual bool read(std::uint64_t at, std::size_t count, std::uint8_t* into) = 0;
};

class MemoryPictureBytes final : public PictureBytes {
 public:
  explicit MemoryPictureBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool read(std::uint64_t at, std::size_t count, std::uint8_t* into) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// The bytes of a file already open, read where asked without moving its offset; the descriptor
// stays its owner's.
class DescriptorPictureBytes final : public PictureBytes {
 public:
  explicit DescriptorPictureBytes(int fd) : fd_(fd) {}
  bool read(std::uint64_t at, std::size_t count, std::uint8_t* into) override;

 private:
  int fd_;
};

}  // namespace zividadaz::graphics
