#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/support/storage/JsonErrors.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz::testing {

// Reads `text` as a `T` through its JSON reader.
template <class T>
T decodeJson(std::string_view text) {
  const Json json = parseJsonText(text);
  return JsonNode(json).read<T>();
}

// The decode error `read` throws; records a test failure and gives nullopt when it throws none.
template <class Read>
std::optional<JsonDecodeError> readFailure(Read&& read) {
  try {
    read();
  } catch (const JsonDecodeError& error) {
    return error;
  }
  ADD_FAILURE() << "read without error";
  return std::nullopt;
}

// The error of reading `text` as a `T`; records a test failure and gives nullopt when the read
// succeeds.
template <class T>
std::optional<JsonDecodeError> decodeFailure(std::string_view text) {
  SCOPED_TRACE(text);
  return readFailure([&] { decodeJson<T>(text); });
}

// One read that must fail: the document text, the expected case and key path.
struct DecodeFailureCase {
  const char* text;
  JsonDecodeErrorCase errorCase;
  const char* path;
};

// Checks that `read(text)` fails for each row with its case and key path; for readers of whole
// documents that are not a type's `fromJson`.
template <class Cases, class Read>
void expectReadFailures(const Cases& cases, Read&& read) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = readFailure([&] { read(c.text); });
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), c.errorCase) << error->what();
    EXPECT_EQ(error->path(), c.path);
  }
}

// Checks that each text fails to read as a `T` with its case and key path.
template <class T, class Cases>
void expectDecodeFailuresIn(const Cases& cases) {
  expectReadFailures(cases, [](const char* text) { decodeJson<T>(text); });
}

template <class T>
void expectDecodeFailures(std::initializer_list<DecodeFailureCase> cases) {
  expectDecodeFailuresIn<T>(cases);
}

template <class T, std::size_t N>
void expectDecodeFailures(const DecodeFailureCase (&cases)[N]) {
  expectDecodeFailuresIn<T>(cases);
}

// `value` written as document text and read back.
template <class T>
T roundTrip(const T& value) {
  return decodeJson<T>(writeJsonText(Json(value)));
}

}  // namespace zividadaz::testing
