#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/capture/model/CaptureOptions.h"

namespace zividadaz {

// What the capture coordinator leaves beside a running recording's event journal in the capture
// folder: where the recording is to be written and which files hold it. A recording that ends
// normally removes its note; a note found when the next coordinator is built belongs to a
// recording whose process died, and tells the coordinator how to save what is left of it.
//
// File names are plain names inside the capture folder; the note is read back as outside input,
// so anything else is refused.
struct CaptureSessionNote {
  static constexpr std::string_view kFilePrefix = "session-";
  static constexpr std::string_view kFileExtension = ".json";

  // The project folder the recording was started for (absolute).
  std::filesystem::path projectURL;
  // Wall-clock seconds since 1970 when the capture was running.
  double startedAt = 0;
  CaptureOptions options;
  std::string journalFileName;
  std::string screenFileName;
  std::optional<std::string> microphoneFileName;
  std::optional<std::string> cameraFileName;

  friend bool operator==(const CaptureSessionNote&, const CaptureSessionNote&) = default;

  // Pretty-printed JSON, keys sorted; absent names are left out.
  std::string encode() const;
  // Throws `JsonDecodeError` for text that is not such a note, also for a project folder that is
  // not absolute and normal, a non-finite start and a file name that is not one plain entry.
  static CaptureSessionNote decode(std::string_view text);

  // Whether `name` is a note's file name ("session-….json").
  static bool isNoteFileName(std::string_view name);
};

}  // namespace zividadaz
