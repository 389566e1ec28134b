// libFuzzer target for the reader of "shortcuts.json".
//
// Any bytes either read as a configuration or fail with the reader's own error; anything else
// (another exception, a crash, a sanitizer report) is a finding. What reads must write and read
// back to the same configuration and the same text, and every binding must have a label.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/shortcuts/ShortcutConfiguration.h"
#include "engine/support/storage/JsonErrors.h"

namespace {

using zividadaz::app::ShortcutConfiguration;

[[noreturn]] void finding(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "finding: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void fuzzConfiguration(std::string_view bytes) {
  std::optional<ShortcutConfiguration> read;
  try {
    read = ShortcutConfiguration::decode(bytes);
  } catch (const zividadaz::JsonDecodeError&) {
    return;
  }
  const ShortcutConfiguration merged = read->mergedWithDefaults();
  if (merged.bindings.size() != 14) finding("a merged configuration lacks commands");
  for (const auto& [action, binding] : merged.bindings) {
    (void)binding.displayLabel();
    (void)ShortcutConfiguration::conflict(binding, action, *read);
  }

  const std::string text = read->encode();
  std::optional<ShortcutConfiguration> again;
  try {
    again = ShortcutConfiguration::decode(text);
  } catch (const std::exception& error) {
    finding("a written configuration does not read back:", error.what());
  }
  if (*again != *read) finding("a written configuration reads back differently");
  if (again->encode() != text) finding("a written configuration is written differently the second time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fuzzConfiguration(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& error) {
    finding("unexpected exception:", error.what());
  }
  return 0;
}
