// Stop to editor ready for a 10-minute recording: the flow controller stops the capture, writes
// the package (the movie moved into it, events normalised and written, edits), opens it as an
// editing session, merges the automatic zooms and rewrites the edits. The recording's events
// (pointer at 120 Hz, its states at the same rate, clicks, drags and key bursts) reach the
// coordinator as the live monitors deliver them, journal included, before the timed part; the
// capture itself is a scripted twin whose movie is a small file, since moving it is one rename.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/capture/PrimaryFlowController.h"
#include "tests/fakes/ScriptedScreenCapture.h"
#include "tests/support/LongRecording.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace zividadaz;
namespace fs = std::filesystem;

constexpr double kRecordingSeconds = 600;

double wallClockSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void feed(CaptureCoordinator& coordinator, const EventTimeline& events, double startedAt) {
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
  for (const CursorStateEvent& state : events.cursorStates) {
    coordinator.recordCursorState(startedAt + state.timestamp, state.location.x * 1920, state.location.y * 1080,
                                  state.visible, state.appearance);
  }
}

void BM_StopToEditorReady(benchmark::State& state) {
  const EventTimeline events = testing::longRecordingEvents(kRecordingSeconds);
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
        startedAt = wallClockSeconds() - kRecordingSeconds;
        std::ofstream(captureFolder / "screen-capture-1.mov") << "movie";
      };
      script->result = [&] {
        return ScreenCaptureResult::make({.screenSourceURL = captureFolder / "screen-capture-1.mov",
                                          .startedAt = startedAt,
                                          .endedAt = startedAt + kRecordingSeconds});
      };
      auto coordinator = std::make_shared<CaptureCoordinator>(std::make_unique<testing::ScriptedScreenCapture>(script),
                                                              std::make_shared<InputEventRecorder>(), 12, 12,
                                                              captureFolder);
      PrimaryFlowController flow(coordinator);
      CaptureOptions options;
      options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1920, 1080}, 1080.0};
      flow.newRecording(folder / "session-1", options);
      feed(*coordinator, events, startedAt);
      state.ResumeTiming();

      const EditorSession session = flow.stopAndOpenEditor();
      benchmark::DoNotOptimize(session.events.mouseEvents.size());
      zoomSegments = session.edits.timeline.zoomTrack.segments.size();

      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["events"] = static_cast<double>(events.mouseEvents.size() + events.keyEvents.size() +
                                                 events.cursorStates.size());
  state.counters["zooms"] = static_cast<double>(zoomSegments);
}
BENCHMARK(BM_StopToEditorReady)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
