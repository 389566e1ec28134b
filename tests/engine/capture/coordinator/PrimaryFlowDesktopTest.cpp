// The recording road end to end on the test desktop (Xvfb, PulseAudio null sink): the X11 capture
// under a coordinator and the flow controller, clicks injected through XTest and heard through
// XInput2 as the live monitor hears them, and a recording process killed mid-way whose recording
// the next coordinator saves.
// ctest: real-time
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "engine/capture/coordinator/PrimaryFlowController.h"
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScreenOnlyCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/X11PointerInput.h"

namespace zividadaz {
namespace primary_flow_desktop_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TemporaryFolder;

TEST(PrimaryFlowDesktopTest, ThreeClicksOfAFiveSecondRecordingBecomeThreeZooms) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  fs::create_directories(captureFolder);
  auto coordinator = std::make_shared<CaptureCoordinator>(testing::screenOnlyCapture(captureFolder),
                                                          std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  PrimaryFlowController flow(coordinator);

  // The live monitor's part: root positions (y down) become global points (y up).
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  const double width = display.screen->width_in_pixels;
  const double height = display.screen->height_in_pixels;
  // When each click was heard: on a loaded machine the listener's thread may hear a click late,
  // and a late first click would otherwise come within the cluster window of the second.
  std::mutex heardMutex;
  std::condition_variable heardChanged;
  std::vector<std::chrono::steady_clock::time_point> heard;
  const testing::X11ClickListener listener([&](double time, int x, int y, int button) {
    coordinator->recordMouseClick(time, x, height - y, button);
    const std::scoped_lock lock(heardMutex);
    heard.push_back(std::chrono::steady_clock::now());
    heardChanged.notify_all();
  });
  const auto awaitHeard = [&](std::size_t count) {
    std::unique_lock lock(heardMutex);
    EXPECT_TRUE(heardChanged.wait_for(lock, 10s, [&] { return heard.size() >= count; })) << "click " << count;
    return heard.empty() ? std::chrono::steady_clock::now() : heard.back();
  };
  CaptureOptions options;
  options.target = RecordingTarget::display("main");
  options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, width, height}, height};

  flow.newRecording(folder / "session-1", options);
  const auto started = std::chrono::steady_clock::now();
  const int positions[][2] = {{200, 150}, {960, 540}, {1700, 900}};
  auto lastHeard = started;
  for (int i = 0; i < 3; ++i) {
    // Each click 1.5 s after the one before was heard, well apart from the 1 s cluster window.
    const auto planned = started + 1s + i * 1500ms;
    std::this_thread::sleep_until(i == 0 ? planned : std::max(planned, lastHeard + 1500ms));
    testing::xtestClick(positions[i][0], positions[i][1]);
    lastHeard = awaitHeard(i + 1);
  }
  std::this_thread::sleep_until(std::max(started + 5s, lastHeard + 1s));
  const EditorSession session = flow.stopAndOpenEditor();

  std::vector<MouseEvent> clicks;
  for (const MouseEvent& event : session.events().mouseEvents) {
    if (event.kind == MouseEventKind::clicked) clicks.push_back(event);
  }
  ASSERT_EQ(clicks.size(), 3u);
  for (const MouseEvent& click : clicks) {
    EXPECT_GE(click.location.x, 0);
    EXPECT_LE(click.location.x, 1);
    EXPECT_GE(click.location.y, 0);
    EXPECT_LE(click.location.y, 1);
    EXPECT_GE(click.timestamp, 0);
    EXPECT_LE(click.timestamp, 6);
  }
  const auto& zooms = session.edits.timeline.zoomTrack.segments;
  ASSERT_EQ(zooms.size(), 3u);
  for (const ZoomSegment& zoom : zooms) EXPECT_EQ(zoom.scale, 1.9);
  EXPECT_EQ(session.package().loadEdits().timeline.zoomTrack.segments.size(), 3u);

  const CaptureSyncValidator validator =
      CaptureSyncValidator::make({.probe = std::make_shared<FFmpegCaptureMediaProbe>()});
  const CaptureSyncValidationReport report = validator.validate(session.package(), options);
  EXPECT_TRUE(report.passed()) << report.summary();
}

// The recording's length: 60 s as a user's take, shorter by default so that the suite stays
// within a small machine's budget; the kill lands at a random 5/60 to 55/60 of it either way.
double salvageRecordingSeconds() {
  const char* given = std::getenv("ZIVIDADAZ_SALVAGE_RECORDING_SECONDS");
  const double seconds = given != nullptr ? std::atof(given) : 0;
  return seconds > 0 ? seconds : 12;
}

// A file's bytes as they are now.
std::string bytesOf(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Whether `bytes` from `from` on hold a whole fragment: a "moof" box and the "mdat" after it, both
// to their last byte.
bool holdsWholeFragment(const std::string& bytes, std::size_t from) {
  bool wholeHeader = false;
  for (std::size_t at = from; at + 8 <= bytes.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])); };
    std::uint64_t size = (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (std::size_t i = 8; i < 16; ++i) size = (size << 8) | byte(at + i);
    }
    if (size < 8 || at + size > bytes.size()) return false;
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "mdat" && wholeHeader) return true;
    wholeHeader = type == "moof";
    at += size;
  }
  return false;
}

// The screen movie a recording writes in its capture folder: the file that begins as a movie does.
std::optional<fs::path> movieBeingWritten(const fs::path& captureFolder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(captureFolder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    char head[8] = {};
    if (stream.read(head, sizeof head) && std::string_view(head + 4, 4) == "ftyp") return entry.path();
  }
  return std::nullopt;
}

TEST(PrimaryFlowDesktopTest, ARecordingWhoseProcessIsKilledIsSavedByTheNextCoordinator) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  const fs::path projectURL = folder / "session-1";
  fs::create_directories(captureFolder);
  const double length = salvageRecordingSeconds();
  std::random_device seed;
  std::uniform_real_distribution<double> at(std::max(2.5, length * 5 / 60), length * 55 / 60);
  const double killAt = at(seed);
  RecordProperty("killAtSeconds", std::to_string(killAt));
  std::cout << "killing the recording after " << killAt << " of " << length << " s\n";

  const int pid =
      testing::startProcessAwaitingOutput({ZIVIDADAZ_RECORDING_VICTIM, captureFolder.string(), projectURL.string()});
  const auto started = std::chrono::steady_clock::now();
  ASSERT_GT(pid, 0) << "the recording did not start";
  std::this_thread::sleep_until(started + std::chrono::duration<double>(killAt));
  // A busy machine's encoder may not have finished a fragment yet: the kill waits for the first.
  const auto firstFragmentBy = std::chrono::steady_clock::now() + 60s;
  std::optional<fs::path> movie;
  while (!(movie = movieBeingWritten(captureFolder)) || !holdsWholeFragment(bytesOf(*movie), 0)) {
    ASSERT_LT(std::chrono::steady_clock::now(), firstFragmentBy) << "no whole fragment written";
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(testing::killAndReap(pid)) << "the recording ended on its own";
  EXPECT_FALSE(fs::exists(projectURL / "manifest.json"));
  // What the recording had written when it died: how far it got depends on the machine, what the
  // salvage keeps of it does not.
  const std::string written = bytesOf(*movie);

  const CaptureCoordinator next(std::make_unique<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  ASSERT_EQ(next.salvagedPackages().size(), 1u);
  EXPECT_EQ(next.salvagedPackages()[0].rootURL(), projectURL);
  const EditorSession session = EditorSession::open(ProjectPackage::load(projectURL));

  // The movie keeps every whole fragment (about a second each) that was written, and only the torn
  // one after them goes.
  const std::string kept = bytesOf(session.package().screenURL());
  ASSERT_LE(kept.size(), written.size());
  EXPECT_TRUE(written.compare(0, kept.size(), kept) == 0) << "the saved movie is not what was written";
  EXPECT_FALSE(holdsWholeFragment(written, kept.size())) << "a whole fragment was lost";
  EXPECT_EQ(testing::decodingErrors(session.package().screenURL()), "");
  const nlohmann::json probe = testing::probeMedia(session.package().screenURL());
  ASSERT_NE(testing::firstStream(probe, "video"), nullptr) << probe.dump();
  const double movieSeconds = std::stod(probe["format"]["duration"].get<std::string>());
  EXPECT_GT(movieSeconds, 0.5);
  // The events end where the movie does, and at most 1 s of them is lost before that (the journal
  // is written once a second); a busy machine may run the journal's writer a little late, which
  // the small margin allows.
  ASSERT_FALSE(session.events().mouseEvents.empty());
  const double lastEventSeconds = session.events().mouseEvents.back().timestamp;
  EXPECT_GE(lastEventSeconds, movieSeconds - 1 - 0.25);
  std::cout << "kept " << movieSeconds << " s of movie and events up to " << lastEventSeconds << " s\n";
  EXPECT_TRUE(fs::is_empty(captureFolder));
}

}  // namespace primary_flow_desktop_test
}  // namespace zividadaz
