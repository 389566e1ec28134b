#pragma once

#include <cstdint>

#include "engine/support/ids/Uuid.h"

namespace zividadaz::testing {

// The identifier whose text is "00000000-0000-0000-0000-0000000000NN" with NN = `n` in hex, so
// tests can spell out the order of identifier texts.
inline Uuid uuidNumbered(std::uint8_t n) {
  Uuid::Bytes bytes{};
  bytes[15] = n;
  return Uuid(bytes);
}

}  // namespace zividadaz::testing
