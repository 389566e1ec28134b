#include "engine/services/StringMetadata.h"

#include <cstdint>

namespace zividadaz {

StringMetadata readStringMetadata(const JsonNode& node) {
  node.requireObject();
  StringMetadata metadata;
  for (const auto& item : node.json().items()) {
    const JsonNode value = node.child(item.key());
    metadata.emplace(item.key(), value.string());
  }
  return metadata;
}

void addStringMetadata(Hasher& hasher, const StringMetadata& metadata) noexcept {
  hasher.add(static_cast<std::uint64_t>(metadata.size()));
  for (const auto& [key, value] : metadata) hasher.add(std::string_view(key)).add(std::string_view(value));
}

}  // namespace zividadaz
