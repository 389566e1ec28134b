#include "app/shell/desktop/XSettingsBlock.h"

#include <cstddef>

namespace zividadaz::app {

namespace {

enum class SettingType : std::uint8_t { integer = 0, string = 1, colour = 2 };

constexpr std::size_t padded(std::size_t length) { return (length + 3) & ~std::size_t{3}; }

// Reads the block's fields in its own byte order, never past its end.
class Cursor {
 public:
  Cursor(std::span<const std::uint8_t> block, bool mostSignificantFirst)
      : block_(block), mostSignificantFirst_(mostSignificantFirst) {}

  bool skip(std::size_t bytes) {
    if (bytes > block_.size() - offset_) return false;
    offset_ += bytes;
    return true;
  }
  std::optional<std::uint32_t> number(std::size_t bytes) {
    if (bytes > block_.size() - offset_) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t index = mostSignificantFirst_ ? i : bytes - 1 - i;
      value = (value << 8) | block_[offset_ + index];
    }
    offset_ += bytes;
    return value;
  }
  std::optional<std::string_view> text(std::size_t length) {
    if (padded(length) > block_.size() - offset_) return std::nullopt;
    const std::string_view view(reinterpret_cast<const char*>(block_.data() + offset_), length);
    offset_ += padded(length);
    return view;
  }

 private:
  std::span<const std::uint8_t> block_;
  bool mostSignificantFirst_;
  std::size_t offset_ = 0;
};

}  // namespace

std::optional<std::int32_t> XSettingsBlock::integer(std::span<const std::uint8_t> block, std::string_view name) {
  if (block.empty()) return std::nullopt;
  Cursor cursor(block, block[0] != 0);
  const std::optional<std::uint32_t> count = cursor.skip(8) ? cursor.number(4) : std::nullopt;
  if (!count) return std::nullopt;
  for (std::uint32_t index = 0; index < *count; ++index) {
    const std::optional<std::uint32_t> type = cursor.number(1);
    const std::optional<std::uint32_t> nameLength = type && cursor.skip(1) ? cursor.number(2) : std::nullopt;
    const std::optional<std::string_view> settingName = nameLength ? cursor.text(*nameLength) : std::nullopt;
    if (!settingName || !cursor.skip(4)) return std::nullopt;
    switch (static_cast<SettingType>(*type)) {
      case SettingType::integer: {
        const std::optional<std::uint32_t> value = cursor.number(4);
        if (!value) return std::nullopt;
        if (*settingName == name) return static_cast<std::int32_t>(*value);
        break;
      }
      case SettingType::string: {
        const std::optional<std::uint32_t> length = cursor.number(4);
        if (!length || !cursor.text(*length)) return std::nullopt;
        break;
      }
      case SettingType::colour:
        if (!cursor.skip(8)) return std::nullopt;
        break;
      default:
        // An unknown type has an unknown size: nothing after it can be read.
        return std::nullopt;
    }
    if (*settingName == name) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zividadaz::app
