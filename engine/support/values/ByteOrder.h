#pragma once

#include <cstdint>

namespace zividadaz {

// The unsigned number stored in `count` bytes (at most 8) at `bytes`, as file formats keep their
// headers' fields: most significant byte first, or least significant first.
inline std::uint64_t bigEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

inline std::uint64_t littleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace zividadaz
