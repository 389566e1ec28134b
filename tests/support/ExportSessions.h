#pragma once

#include <filesystem>

#include "engine/project/EventTimeline.h"
#include "engine/session/EditorSession.h"
#include "engine/timeline/model/TimelineModel.h"
#include "tests/support/TestClip.h"

namespace zividadaz::testing {

// A project in `root` whose "screen.mov" is a test clip written with `clip`, opened as an editing
// session with `timeline` and `events` (the documents are not written). `cursorExcluded` is the
// manifest's: false when the movie shows the system pointer.
EditorSession recordedSession(const std::filesystem::path& root, const TestClipOptions& clip, TimelineModel timeline,
                              EventTimeline events = {}, bool cursorExcluded = true);

// The same over a package described by `manifest` (its screen movie is written under the
// manifest's screen file name), so a test can list camera or audio tracks it made itself.
EditorSession recordedSession(const std::filesystem::path& root, const ProjectManifest& manifest,
                              const TestClipOptions& clip, TimelineModel timeline);

// A timeline that leaves the picture as recorded: no framing padding or corners, no watermark.
TimelineModel plainTimeline();

}  // namespace zividadaz::testing
