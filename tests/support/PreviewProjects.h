#pragma once

#include <filesystem>
#include <optional>

#include "engine/session/EditorSession.h"
#include "tests/support/TestClip.h"

namespace zividadaz::testing {

// A recorded project for the preview: a screen movie, optionally a camera movie ("camera.mov") and
// a separate microphone file ("mic_audio.m4a") listed in the manifest.
struct PreviewProjectOptions {
  TestClipOptions screen;
  std::optional<TestClipOptions> camera;
  std::optional<TestClipOptions> microphone;
  bool cursorExcluded = true;
  // Off: the movies are already in the folder (a benchmark's earlier run) and are not written.
  bool writeMovies = true;
};

// The project in `root`, opened with events of a busy recording (a wandering pointer with clicks
// and drags, bursts of keys) and a timeline that uses every effect the compositor draws: zooms
// that ramp, motion blur, the drawn pointer, key-press chips, a text annotation, the camera
// picture-in-picture, a text watermark and the framing.
EditorSession everyEffectSession(const std::filesystem::path& root, const PreviewProjectOptions& options);

// The same project with `timeline` and no events.
EditorSession previewSession(const std::filesystem::path& root, const PreviewProjectOptions& options,
                             TimelineModel timeline);

}  // namespace zividadaz::testing
