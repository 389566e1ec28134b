#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace zividadaz {

// An immutable byte string with value semantics. Copies share one buffer, so a cursor image
// repeated in thousands of recorded states is stored once and copying a state costs a reference
// count, not the image. Equality and hashing compare the bytes, never the buffer's identity.
class SharedBytes {
 public:
  SharedBytes() = default;
  explicit SharedBytes(std::vector<std::uint8_t> bytes);
  explicit SharedBytes(std::span<const std::uint8_t> bytes);

  const std::uint8_t* data() const noexcept { return storage_ ? storage_->data() : nullptr; }
  std::size_t size() const noexcept { return storage_ ? storage_->size() : 0; }
  bool empty() const noexcept { return size() == 0; }
  std::span<const std::uint8_t> span() const noexcept { return {data(), size()}; }
  // The bytes as characters, for hashing and map keys.
  std::string_view view() const noexcept { return {reinterpret_cast<const char*>(data()), size()}; }

  // True when both values use one buffer (then they are certainly equal).
  bool sharesBufferWith(const SharedBytes& other) const noexcept { return storage_ == other.storage_; }

  friend bool operator==(const SharedBytes& a, const SharedBytes& b) noexcept {
    return a.sharesBufferWith(b) || a.view() == b.view();
  }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> storage_;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::SharedBytes> {
  std::size_t operator()(const zividadaz::SharedBytes& bytes) const noexcept {
    return std::hash<std::string_view>{}(bytes.view());
  }
};
