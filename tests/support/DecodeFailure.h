#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "engine/support/JsonErrors.h"

namespace zividadaz::testing {

// The case and key path of a `JsonDecodeError`, for tables of documents that must not read.
struct DecodeFailure {
  JsonDecodeErrorCase errorCase;
  std::string path;

  bool operator==(const DecodeFailure&) const = default;
};

// What `read` fails with; nullopt when it throws no `JsonDecodeError`.
std::optional<DecodeFailure> decodeFailureOf(const std::function<void()>& read);

std::ostream& operator<<(std::ostream& out, const DecodeFailure& failure);

// One row of a table: a text and how reading it must fail.
struct UnreadableText {
  const char* text;
  JsonDecodeErrorCase expected;
  const char* path;
};

// Checks that `read(row.text)` fails as each row says.
void expectDecodeFailures(std::span<const UnreadableText> rows, const std::function<void(const char*)>& read);

}  // namespace zividadaz::testing
