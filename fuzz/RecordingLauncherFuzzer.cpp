// libFuzzer target for the reader of "recording-launcher.json".
//
// Any bytes either read as a launcher snapshot or fail with the reader's own error; anything else
// (another exception, a crash, a sanitizer report) is a finding. What reads must write and read
// back to the same snapshot and the same text, and every stored area must have its texts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/recorder/stores/RecordingLauncherSnapshot.h"
#include "engine/support/storage/JsonErrors.h"

namespace {

using zividadaz::app::RecordingLauncherAreaSelection;
using zividadaz::app::RecordingLauncherSnapshot;

[[noreturn]] void finding(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "finding: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void touchAreaTexts(const std::optional<RecordingLauncherAreaSelection>& area) {
  if (!area) return;
  if (area->subtitle().find(" x ") == std::string::npos) finding("an area subtitle lacks its separator");
  if (area->stableIdentifier().rfind("area:", 0) != 0) finding("an area identifier lacks its prefix");
}

void fuzzDocument(std::string_view bytes) {
  std::optional<RecordingLauncherSnapshot> read;
  try {
    read = RecordingLauncherSnapshot::fromDocumentText(bytes);
  } catch (const zividadaz::JsonDecodeError&) {
    return;
  }
  for (const auto& target : read->recentTargets) touchAreaTexts(target.areaSelection);
  for (const auto& preset : read->presets) touchAreaTexts(preset.setup.selectedArea);
  if (read->lastUsedSetup) touchAreaTexts(read->lastUsedSetup->selectedArea);
  (void)RecordingLauncherSnapshot::make(read->presets, read->recentTargets, read->lastUsedSetup);

  const std::string text = read->documentText();
  std::optional<RecordingLauncherSnapshot> again;
  try {
    again = RecordingLauncherSnapshot::fromDocumentText(text);
  } catch (const std::exception& error) {
    finding("a written snapshot does not read back:", error.what());
  }
  if (*again != *read) finding("a written snapshot reads back differently");
  if (again->documentText() != text) finding("a written snapshot is written differently the second time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fuzzDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& error) {
    finding("unexpected exception:", error.what());
  }
  return 0;
}
