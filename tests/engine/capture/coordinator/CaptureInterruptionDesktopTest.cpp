// A take that cannot go on, on the test desktop: the X11 capture under a coordinator, a recorded
// window that closes and a capture folder on a tiny file system that fills up. The coordinator
// tells its listener once, and the stop keeps what was recorded.
// ctest: real-time
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/support/values/WallClock.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/ScreenOnlyCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz {
namespace capture_interruption_desktop_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TemporaryFolder;

CaptureOptions optionsFor(RecordingTarget target) {
  CaptureOptions options;
  options.target = std::move(target);
  options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1920, 1080}, 1080.0};
  return options;
}

// The interruptions a coordinator told.
class Listener {
 public:
  explicit Listener(CaptureCoordinator& coordinator)
      : subscription_(coordinator.subscribeInterruption([this](const CaptureInterruption& interruption) {
          const std::lock_guard guard(lock_);
          heard_.push_back(interruption);
          changed_.notify_all();
        })) {}

  std::optional<CaptureInterruption> awaitFirst() {
    std::unique_lock guard(lock_);
    if (!changed_.wait_for(guard, 20s, [this] { return !heard_.empty(); })) return std::nullopt;
    return heard_.front();
  }
  std::size_t count() {
    const std::lock_guard guard(lock_);
    return heard_.size();
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<CaptureInterruption> heard_;
  Subscription subscription_;
};

// Takes every byte still free on the file system of `folder`, so the next write of anyone else fails.
void fill(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::vector<char> block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

TEST(CaptureInterruptionDesktopTest, ARecordedWindowThatClosesEndsTheTakeOnceAndItsPicturesAreKept) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  fs::create_directories(captureFolder);
  testing::TestX11Window window({300, 300, 160, 120}, 0x2060c0);
  CaptureCoordinator coordinator(testing::screenOnlyCapture(captureFolder), std::make_shared<InputEventRecorder>(), CaptureTimeouts{},
                                 captureFolder);
  Listener listener(coordinator);
  coordinator.startRecording(folder / "session-1", optionsFor(RecordingTarget::window(std::to_string(window.id()))));
  std::this_thread::sleep_for(1500ms);
  window.destroy();

  const std::optional<CaptureInterruption> interruption = listener.awaitFirst();
  ASSERT_TRUE(interruption.has_value()) << "the closed window was not noticed";
  EXPECT_EQ(interruption->kind, CaptureInterruptionKind::sourceLost);
  EXPECT_FALSE(interruption->diskFull);
  EXPECT_NE(interruption->error, nullptr);

  const ProjectPackage package = coordinator.stopRecording(initialRecordingEdits());
  const nlohmann::json probe = testing::probeMedia(package.screenURL(), true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_GT(std::stoi((*video)["nb_read_frames"].get<std::string>()), 0);
  EXPECT_EQ(listener.count(), 1u);
}

TEST(CaptureInterruptionDesktopTest, AFullDiskEndsTheTakeAsAStorageFailure) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  fs::create_directories(captureFolder);
  const testing::MountedTmpfs disk(captureFolder, 4 << 20);
  ASSERT_TRUE(disk.mounted()) << disk.whyNot();
  CaptureCoordinator coordinator(testing::screenOnlyCapture(captureFolder), std::make_shared<InputEventRecorder>(), CaptureTimeouts{},
                                 captureFolder);
  Listener listener(coordinator);
  CaptureOptions options = optionsFor(RecordingTarget::display("main"));
  options.audio.includeSystemAudio = true;
  coordinator.startRecording(folder / "session-1", options);
  std::this_thread::sleep_for(2500ms);
  fill(captureFolder);

  const std::optional<CaptureInterruption> interruption = listener.awaitFirst();
  ASSERT_TRUE(interruption.has_value()) << "the full disk was not noticed";
  EXPECT_EQ(interruption->kind, CaptureInterruptionKind::storageFailed);
  EXPECT_TRUE(interruption->diskFull);
  // The user goes on moving the pointer until the take is stopped, well after the movie's end.
  for (int i = 0; i < 20; ++i) {
    coordinator.recordMouseMove(currentWallClockSeconds(), 100 + i, 100);
    std::this_thread::sleep_for(50ms);
  }
  // The take ended with the writer: the stop keeps what was recorded, cut after its last whole
  // fragment so that it decodes cleanly, and the moves after that are no part of it.
  const ProjectPackage package = coordinator.stopRecording(initialRecordingEdits());
  EXPECT_EQ(package.rootURL(), folder / "session-1");
  EXPECT_EQ(testing::decodingErrors(package.screenURL()), "");
  const nlohmann::json probe = testing::probeMedia(package.screenURL());
  ASSERT_TRUE(probe.is_object());
  const double length = std::stod(probe["format"]["duration"].get<std::string>());
  EXPECT_GT(length, 0.5);
  const EventTimeline events = package.loadEvents();
  EXPECT_TRUE(events.mouseEvents.empty()) << events.mouseEvents.size() << " moves after the movie's end";
  EXPECT_EQ(listener.count(), 1u);
}

}  // namespace capture_interruption_desktop_test
}  // namespace zividadaz
