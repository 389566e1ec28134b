#include "engine/support/values/SharedBytes.h"

namespace zividadaz {

SharedBytes::SharedBytes(std::vector<std::uint8_t> bytes)
    : storage_(bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

SharedBytes::SharedBytes(std::span<const std::uint8_t> bytes)
    : SharedBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

}  // namespace zividadaz
