#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zividadaz::graphics {

// A rectangle of whole pixels, in row order.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const noexcept { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Premultiplied BGRA pixels in row order (top row first), `stride` bytes from one row to the next.
// A view owns nothing; whoever made it keeps the pixels alive.
struct BgraView {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  std::uint8_t* row(int y) const noexcept { return data + static_cast<std::ptrdiff_t>(y) * stride; }
  bool empty() const noexcept { return data == nullptr || width <= 0 || height <= 0; }
};

struct ConstBgraView {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  ConstBgraView() = default;
  ConstBgraView(const std::uint8_t* pixels, int w, int h, std::ptrdiff_t rowBytes) noexcept
      : data(pixels), width(w), height(h), stride(rowBytes) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a writable view is also a readable one.
  ConstBgraView(const BgraView& view) noexcept : data(view.data), width(view.width), height(view.height), stride(view.stride) {}

  const std::uint8_t* row(int y) const noexcept { return data + static_cast<std::ptrdiff_t>(y) * stride; }
  bool empty() const noexcept { return data == nullptr || width <= 0 || height <= 0; }
};

// Pixels the raster code owns: caches made once per export (a background plate) and per-thread
// scratch. Rows start on 64-byte boundaries like pipeline frames, so the same loops serve both.
// `reserve` keeps the buffer when the new size fits, so scratch stops allocating once warm.
class BgraImage {
 public:
  BgraImage() = default;
  BgraImage(int width, int height) { resize(width, height); }

  // Sides below 1 give an empty image. The pixels are not cleared.
  void resize(int width, int height);
  // Every pixel transparent black.
  void clear() noexcept;

  BgraView view() noexcept { return {data_, width_, height_, stride_}; }
  ConstBgraView view() const noexcept { return {data_, width_, height_, stride_}; }
  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  bool empty() const noexcept { return data_ == nullptr; }

 private:
  struct FreeDeleter {
    void operator()(std::uint8_t* pixels) const noexcept;
  };
  std::unique_ptr<std::uint8_t, FreeDeleter> buffer_;
  std::size_t capacity_ = 0;
  std::uint8_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::ptrdiff_t stride_ = 0;
};

}  // namespace zividadaz::graphics
