// Stop to editor ready for a 10-minute recording: the flow controller stops the capture, writes
// the package (the movie moved into it, events normalised and written, edits), opens it as an
// editing session, merges the automatic zooms and rewrites the edits. The recording's events
// (pointer at 120 Hz, clicks, drags and key bursts, and the cursor's look at the live cursor
// monitor's 10 Hz) reach the coordinator as the live monitors deliver them, journal included,
// before the timed part; the capture itself is a scripted twin whose movie is a small file, since
// moving it is one rename. A second run keeps the cursor's look at 120 Hz, as a worst case: every
// state carries its image in "events.json".
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/capture/coordinator/PrimaryFlowController.h"
#include "engine/support/values/WallClock.h"
#include "tests/fakes/ScriptedScreenCapture.h"
#include "tests/support/LongRecording.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace capture_stop_bench {

namespace fs = std::filesystem;

constexpr double kRecordingSeconds = 600;

void feed(CaptureCoordinator& coordinator, const EventTimeline& events, double startedAt, std::size_t cursorStep) {
  for (const MouseEvent& event : events.mouseEvents) {
    const double time = startedAt + event.timestamp;
    const double x = event.location.x * 1920;
    const double y = event.location.y * 1080;
    switch (event.kind) {
      case MouseEventKind::moved: coordinator.recordMouseMove(time, x, y); break;
      case MouseEventKind::dragged: coordinator.recordMouseDrag(time, x, y); break;
      case MouseEventKind::clicked: coordinator.recordMouseClick(time, x, y, event.button.value_or(0)); break;
    }
  }
  for (const KeyEvent& event : events.keyEvents) {
    coordinator.recordKeyPress(startedAt + event.timestamp, event.displayText, event.modifiers, event.contentKind,
                               event.isRepeat);
  }
  for (std::size_t i = 0; i < events.cursorStates.size(); i += cursorStep) {
    const CursorStateEvent& state = events.cursorStates[i];
    coordinator.recordCursorState(startedAt + state.timestamp, state.location.x * 1920, state.location.y * 1080,
                                  state.visible, state.appearance);
  }
}

// state.range(0): every how many of the long recording's 120 Hz cursor states is delivered.
void BM_StopToEditorReady(benchmark::State& state) {
  const EventTimeline events = testing::longRecordingEvents(kRecordingSeconds);
  const auto cursorStep = static_cast<std::size_t>(state.range(0));
  std::size_t zoomSegments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      testing::TemporaryFolder folder;
      const fs::path captureFolder = folder / "capture";
      fs::create_directories(captureFolder);
      auto script = std::make_shared<testing::ScreenCaptureScript>();
      double startedAt = 0;
      script->onStart = [&] {
        startedAt = currentWallClockSeconds() - kRecordingSeconds;
        std::ofstream(captureFolder / "screen-capture-1.mov") << "movie";
      };
      script->result = [&] {
        return ScreenCaptureResult::make({.screenSourceURL = captureFolder / "screen-capture-1.mov",
                                          .startedAt = startedAt,
                                          .endedAt = startedAt + kRecordingSeconds});
      };
      auto coordinator = std::make_shared<CaptureCoordinator>(std::make_unique<testing::ScriptedScreenCapture>(script),
                                                              std::make_shared<InputEventRecorder>(), CaptureTimeouts{},
                                                              captureFolder);
      PrimaryFlowController flow(coordinator);
      CaptureOptions options;
      options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1920, 1080}, 1080.0};
      flow.newRecording(folder / "session-1", options);
      feed(*coordinator, events, startedAt, cursorStep);
      state.ResumeTiming();

      const EditorSession session = flow.stopAndOpenEditor();
      benchmark::DoNotOptimize(session.events().mouseEvents.size());
      zoomSegments = session.edits.timeline.zoomTrack.segments.size();

      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["events"] = static_cast<double>(events.mouseEvents.size() + events.keyEvents.size() +
                                                 events.cursorStates.size() / cursorStep);
  state.counters["zooms"] = static_cast<double>(zoomSegments);
}
BENCHMARK(BM_StopToEditorReady)->Arg(12)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace capture_stop_bench
}  // namespace zividadaz
