#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/support/JsonErrors.h"
#include "engine/support/JsonReader.h"
#include "engine/support/JsonWriter.h"

namespace zividadaz::testing {

template <class T>
T decodeJson(std::string_view text) {
  const Json json = parseJsonText(text);
  return JsonNode(json).read<T>();
}

// The error that decoding `text` as a T raises; a test failure when it decodes.
template <class T>
JsonDecodeError decodeFailure(std::string_view text) {
  try {
    decodeJson<T>(text);
  } catch (const JsonDecodeError& error) {
    return error;
  }
  ADD_FAILURE() << "decoded without error: " << text;
  return JsonDecodeError(JsonDecodeErrorCase::dataCorrupted, "", "");
}

struct DecodeFailureCase {
  const char* text;
  JsonDecodeErrorCase errorCase;
  const char* path;
};

// Each text fails to decode as a T with that case at that key path.
template <class T, std::size_t N>
void expectDecodeFailures(const DecodeFailureCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = decodeFailure<T>(c.text);
    EXPECT_EQ(error.errorCase(), c.errorCase);
    EXPECT_EQ(error.path(), c.path);
  }
}

// Written as document text and read back.
template <class T>
T roundTrip(const T& value) {
  return decodeJson<T>(writeJsonText(Json(value)));
}

}  // namespace zividadaz::testing
