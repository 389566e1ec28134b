#include "engine/capture/stream/StreamStartRace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/capture/writer/StreamOutputBridge.h"
#include "engine/capture/stream/XcbAsyncBridge.h"
#include "tests/support/CaptureSamples.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace stream_start_race_test {

using namespace std::chrono_literals;

// A stream start scripted by the test: it confirms, fails or never answers, through the callback
// bridge as the real stream's start does, and records whether it was cancelled.
struct ScriptedStart {
  enum class Outcome { confirmAfterDelay, failAfterDelay, never };
  Outcome outcome = Outcome::never;
  std::chrono::milliseconds delay = 0ms;
  std::atomic<bool> endedCancelled = false;
  std::jthread platform;

  void operator()(std::stop_token stop) {
    try {
      XcbAsyncBridge::awaitCancellableResult<std::monostate>(
          [this](const OneShotCompletion<std::monostate>& done) {
            if (outcome == Outcome::never) return;
            platform = std::jthread([this, done] {
              std::this_thread::sleep_for(delay);
              if (outcome == Outcome::confirmAfterDelay) {
                done.succeed({});
              } else {
                done.fail(std::make_exception_ptr(std::runtime_error("The display went away.")));
              }
            });
          },
          stop);
    } catch (const CancellationError&) {
      endedCancelled = true;
      throw;
    }
  }
};

// The output bridge of a display recording whose writer is real.
struct Recording {
  testing::TemporaryFolder folder;
  std::shared_ptr<StreamAssetWriterSink> writer =
      std::make_shared<StreamAssetWriterSink>(folder / "screen.mov", 64, 36, true);
  std::shared_ptr<GeometryTimelineRecorder> geometry = std::make_shared<GeometryTimelineRecorder>(Size2D{64, 36});
  StreamOutputBridge bridge{writer, geometry};
};

TEST(StreamStartRaceTest, TheFirstScreenSampleWinsBeforeTheStartCallConfirms) {
  Recording recording;
  ScriptedStart start;
  start.outcome = ScriptedStart::Outcome::never;
  // The sample comes before the race waits for it: kept, and the wait returns at once.
  ScreenSample idle;
  idle.pts = 1;
  idle.info.status = CaptureFrameStatus::idle;
  recording.bridge.didOutputScreenSample(idle);
  awaitStreamStart(std::ref(start), recording.bridge.firstScreenSampleSignal(), {});
  EXPECT_TRUE(start.endedCancelled);
  // A picture-less idle frame counts as started but leaves no picture and no geometry.
  EXPECT_TRUE(recording.geometry->snapshot().empty());
  EXPECT_NO_THROW(recording.writer->finish());
}

TEST(StreamStartRaceTest, TheStartCallWinsAndLaterSamplesResolveNothing) {
  Recording recording;
  ScriptedStart start;
  start.outcome = ScriptedStart::Outcome::confirmAfterDelay;
  start.delay = 10ms;
  awaitStreamStart(std::ref(start), recording.bridge.firstScreenSampleSignal(), {});
  // The waiting side was cancelled, which settled the signal for good.
  FirstScreenSampleSignal& signal = recording.bridge.firstScreenSampleSignal();
  EXPECT_TRUE(signal.isResolved());
  EXPECT_FALSE(signal.succeed({}));
  recording.bridge.didOutputScreenSample(testing::screenSample(64, 36, 1.0));
  recording.bridge.didStopWithError(std::make_exception_ptr(std::runtime_error("late")));
}

TEST(StreamStartRaceTest, AFailingStartCallFailsTheRaceWithItsError) {
  Recording recording;
  ScriptedStart start;
  start.outcome = ScriptedStart::Outcome::failAfterDelay;
  try {
    awaitStreamStart(std::ref(start), recording.bridge.firstScreenSampleSignal(), {});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "The display went away.");
  }
}

TEST(StreamStartRaceTest, AStreamErrorBeforeAnySampleFailsTheRaceAndCancelsTheStartCall) {
  Recording recording;
  ScriptedStart start;
  std::jthread delegate([&] {
    std::this_thread::sleep_for(10ms);
    recording.bridge.didStopWithError(std::make_exception_ptr(std::logic_error("stream stopped")));
  });
  EXPECT_THROW(awaitStreamStart(std::ref(start), recording.bridge.firstScreenSampleSignal(), {}), std::logic_error);
  EXPECT_TRUE(start.endedCancelled);
}

TEST(StreamStartRaceTest, CancellingTheStartingTaskThrowsTheCancellationError) {
  Recording recording;
  ScriptedStart start;
  std::stop_source cancel;
  std::jthread coordinator([&] {
    std::this_thread::sleep_for(10ms);
    cancel.request_stop();
  });
  EXPECT_THROW(awaitStreamStart(std::ref(start), recording.bridge.firstScreenSampleSignal(), cancel.get_token()),
               CancellationError);
  EXPECT_TRUE(start.endedCancelled);
}

TEST(StreamStartRaceTest, TheBridgeFeedsPicturesGeometryAndSoundToTheirTargets) {
  Recording recording;
  // Sound before any picture goes to the writer at once.
  recording.bridge.didOutputAudioSample(testing::audioBlock(1.0, 960));
  ScreenSample untimed = testing::screenSample(64, 36, 1.0);
  untimed.pts = AV_NOPTS_VALUE;
  recording.bridge.didOutputScreenSample(untimed);
  EXPECT_FALSE(recording.bridge.firstScreenSampleSignal().isResolved());
  ScreenSample sample = testing::screenSample(64, 36, 1.1);
  sample.info.screenRect = Rect2D{0, 0, 64, 36};
  recording.bridge.didOutputScreenSample(sample);
  EXPECT_TRUE(recording.bridge.firstScreenSampleSignal().isResolved());
  EXPECT_EQ(recording.geometry->snapshot().size(), 1u);

  // A bridge without a geometry recorder (display recordings) and a writer without sound.
  testing::TemporaryFolder folder;
  auto silent = std::make_shared<StreamAssetWriterSink>(folder / "screen.mov", 64, 36, false);
  StreamOutputBridge display(silent, nullptr);
  display.didOutputAudioSample(testing::audioBlock(1.0, 960));
  display.didOutputScreenSample(sample);
  EXPECT_EQ(silent->droppedAudioBlocks(), 0u);
}

}  // namespace stream_start_race_test
}  // namespace zividadaz
