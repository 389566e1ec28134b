#include "engine/graphics/BgraView.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace zividadaz::graphics {

namespace {
constexpr std::size_t kRowAlignment = 64;
}

void BgraImage::FreeDeleter::operator()(std::uint8_t* pixels) const noexcept { std::free(pixels); }

void BgraImage::resize(int width, int height) {
  if (width < 1 || height < 1) {
    data_ = nullptr;
    width_ = height_ = 0;
    stride_ = 0;
    return;
  }
  const std::size_t stride = (static_cast<std::size_t>(width) * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  if (bytes > capacity_) {
    void* pixels = std::aligned_alloc(kRowAlignment, bytes);
    if (pixels == nullptr) throw std::bad_alloc();
    buffer_.reset(static_cast<std::uint8_t*>(pixels));
    capacity_ = bytes;
  }
  data_ = buffer_.get();
  width_ = width;
  height_ = height;
  stride_ = static_cast<std::ptrdiff_t>(stride);
}

void BgraImage::clear() noexcept {
  if (data_ != nullptr) std::memset(data_, 0, static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_));
}

}  // namespace zividadaz::graphics
