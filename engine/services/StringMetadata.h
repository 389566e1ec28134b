#pragma once

#include <map>
#include <string>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"

namespace zividadaz {

// Free-form context of a log entry, an error or a check, ordered by key so that equal maps compare,
// hash and print alike.
using StringMetadata = std::map<std::string, std::string>;

// Reads an object whose every value is a string; anything else fails naming the key path.
StringMetadata readStringMetadata(const JsonNode& node);

// Feeds the pairs in key order.
void addStringMetadata(Hasher& hasher, const StringMetadata& metadata) noexcept;

}  // namespace zividadaz
