#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/GeometryJson.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz {

using Json = nlohmann::json;

// The text of a document: pretty-printed with two-space indents and object keys sorted (objects
// of `Json` are ordered maps). Throws `JsonEncodeError` naming the key path when any number is
// not finite; nlohmann would quietly write null, and the document would no longer read back.
std::string writeJsonText(const Json& value);

// The same checks, written on one line (journals, one record per line).
std::string writeJsonLine(const Json& value);

// Throws `JsonEncodeError` for the first number in `value` that is not finite.
void requireFiniteNumbers(const Json& value);

// Enumerations with raw strings are written as their raw string (found by nlohmann through ADL).
template <RawEnum E>
void to_json(Json& json, E value) {
  json = std::string(rawValue(value));
}

// Identifiers are written as their 36-character upper-case text.
void to_json(Json& json, const Uuid& id);

}  // namespace zividadaz
