#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/ScreenCaptureResult.h"
#include "engine/project/EditsDocument.h"
#include "engine/project/EventTimeline.h"
#include "engine/project/ProjectPackage.h"

namespace zividadaz {

// Turns a stopped recording into a project package: the media first, then "events.json" and
// "edits.json", and "manifest.json" last, so that a folder with a manifest is always a complete
// package. Holds no state besides its setting; any thread, one write of a folder at a time.
//
// Files inside the capture folder are the capture's own temporaries: they are moved into the
// package, by a rename on one file system (a recorder still writing to one keeps writing into the
// package's copy), else by a copy that is removed once the package is complete, as are the
// temporaries the package does not take. Files anywhere else are copied and kept.
class CapturePackageWriter {
 public:
  // The names the package gives the recorded files.
  static constexpr const char* kScreenFileName = "screen.mov";
  static constexpr const char* kCameraFileName = "camera.mov";
  static const char* audioFileName(AudioTrackDescriptor::Kind kind);

  // Without a capture folder every file is copied.
  explicit CapturePackageWriter(std::optional<std::filesystem::path> captureFolder);

  // Writes the package into `root`, creating it when missing. Only the audio files whose option
  // is on are taken ("mic_audio.m4a" before "system_audio.m4a" in the manifest), the camera movie
  // only with `includeCamera`, and the edits' camera picture-in-picture is switched on when a
  // camera movie was stored. Throws the first failure (file system, validation, encoding): what
  // was written stays, and `capture`'s paths name where its files are now, so a second try can
  // take them from there.
  ProjectPackage write(const std::filesystem::path& root, ScreenCaptureResult& capture, const EventTimeline& events,
                       const CaptureOptions& options, const EditsDocument& initialEdits,
                       std::chrono::system_clock::time_point createdAt) const;

  // The camera's entry for screen times s0..s1 and camera times c0..c1 (seconds since 1970): the
  // offset c0 - s0 and the drift ((C - S) / S) * 3,600,000 ms per hour, where the screen length S
  // counts as at least 1 s and a negative or NaN length as 0; a non-finite result becomes 0.
  static CameraTrackDescriptor cameraTrack(double s0, double s1, double c0, double c1);

  // "<name> (recovered)" beside `projectURL`, or with "-2", "-3" ... appended while that is taken.
  static std::filesystem::path recoveredFolder(const std::filesystem::path& projectURL);

  // Puts `source` at `destination`, replacing a file there; nothing happens when both name the
  // same file (also through symbolic links). Returns whether `source` is left behind as a copy
  // that the caller removes after success (a temporary moved across file systems).
  bool placeFile(const std::filesystem::path& destination, const std::filesystem::path& source) const;

  // Whether `path` lies directly in the capture folder.
  bool isTemporary(const std::filesystem::path& path) const;

 private:
  std::optional<std::filesystem::path> captureFolder_;
};

}  // namespace zividadaz
