#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zividadaz {

// Feeds values one after another into a 64-bit hash, so equal values hash alike.
// Doubles enter by their bit pattern with -0 folded into +0 (they compare equal).
class Hasher {
 public:
  Hasher& add(std::uint64_t value) noexcept {
    // splitmix64 step over the running state.
    state_ += value + 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    state_ = z ^ (z >> 31);
    return *this;
  }
  Hasher& add(double value) noexcept { return add(std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value)); }
  Hasher& add(bool value) noexcept { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  Hasher& add(int value) noexcept { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  Hasher& add(std::int64_t value) noexcept { return add(static_cast<std::uint64_t>(value)); }
  Hasher& add(std::string_view text) noexcept {
    add(static_cast<std::uint64_t>(text.size()));
    return add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text)));
  }
  // Any type with a std::hash (our values specialise it).
  template <class T>
  Hasher& addHashable(const T& value) noexcept {
    return add(static_cast<std::uint64_t>(std::hash<T>{}(value)));
  }

  std::size_t value() const noexcept { return static_cast<std::size_t>(state_); }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace zividadaz
