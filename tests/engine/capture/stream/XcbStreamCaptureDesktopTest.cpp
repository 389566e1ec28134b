// The X11 stream capture end to end on the test desktop: Xvfb 1920 × 1080 and a PulseAudio null
// sink as the default sink, whose monitor is the system sound.
// ctest: real-time
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/stream/XcbAsyncBridgeError.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScreenOnlyCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz {
namespace xcb_stream_capture_desktop_test {

using testing::TemporaryFolder;
using testing::TestX11Window;

CaptureOptions optionsFor(RecordingTarget target) {
  CaptureOptions options;
  options.target = std::move(target);
  options.mappingContext = CaptureCoordinateMappingContext{std::nullopt, 1080.0};
  return options;
}

int frameCount(const nlohmann::json& probe) {
  const nlohmann::json* video = testing::firstStream(probe, "video");
  return video == nullptr ? 0 : std::stoi((*video)["nb_read_frames"].get<std::string>());
}

// Each picture's time in seconds, in the order the decoder shows them.
std::vector<double> frameStamps(const std::filesystem::path& movie) {
  const auto output = testing::runProcess({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                           "frame=pts_time", "-of", "csv=p=0", movie.string()});
  std::vector<double> stamps;
  std::istringstream lines(output.standardOutput);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) stamps.push_back(std::stod(line));
  }
  return stamps;
}

// The loudest sample of a file's sound in dBFS, as ffmpeg's volume detector reads it.
double maxVolumeDb(const std::filesystem::path& file) {
  const auto output =
      testing::runProcess({"ffmpeg", "-nostdin", "-i", file.string(), "-vn", "-af", "volumedetect", "-f", "null", "-"});
  std::smatch match;
  const std::regex maxVolume("max_volume: (-?[0-9.]+|-inf) dB");
  if (!std::regex_search(output.standardError, match, maxVolume) || match[1] == "-inf") return -1000;
  return std::stod(match[1]);
}

TEST(XcbStreamCaptureDesktopTest, RecordsTheMainDisplayAtUpToSixtyFramesWithTheSystemSound) {
  TemporaryFolder folder;
  const auto tone = folder / "tone.wav";
  ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                 "sine=frequency=440:duration=5:sample_rate=48000", tone.string()})
                .exitCode,
            0);
  auto capture = testing::screenOnlyCapture(folder.path());
  CaptureOptions options = optionsFor(RecordingTarget::display("main"));
  options.audio.includeSystemAudio = true;
  // From before the start to after the stop: every grab lies within.
  const auto started = std::chrono::steady_clock::now();
  capture->start(options, {});
  auto playing = std::async(std::launch::async, [&] { return testing::runProcess({"paplay", tone.string()}); });
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const ScreenCaptureResult result = capture->stop({});
  const double recorded = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(playing.get().exitCode, 0);

  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL, true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr) << probe.dump();
  EXPECT_EQ((*video)["width"], 1920);
  EXPECT_EQ((*video)["height"], 1080);
  // Paced at 60 frames per second at most. How close a machine comes to 60, and how many
  // pictures a busy one drops, is measured by zividadaz-capture-bench: here only what holds on
  // any machine. Every picture is stamped in order, within the take.
  EXPECT_LE(frameCount(probe), static_cast<int>(recorded * 60) + 2);
  const std::vector<double> stamps = frameStamps(result.screenSourceURL);
  ASSERT_GE(stamps.size(), 2u);
  EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end(), std::greater_equal<>()), stamps.end())
      << "two pictures share a time, or one goes back";
  EXPECT_LE(stamps.back(), recorded);
  // The delivery figures count what the movie holds, out of what was grabbed: every picture
  // grabbed is written or counted as dropped.
  ASSERT_TRUE(result.delivery.has_value());
  EXPECT_EQ(result.delivery->writtenFrames, static_cast<std::uint64_t>(frameCount(probe)));
  EXPECT_EQ(result.delivery->grabbedFrames,
            result.delivery->writtenFrames + result.delivery->droppedByStream + result.delivery->droppedByWriter);
  // The sound runs beside the pictures from the start to the stop, and holds the tone.
  const nlohmann::json* audio = testing::firstStream(probe, "audio");
  ASSERT_NE(audio, nullptr) << probe.dump();
  EXPECT_GT(std::stod((*audio)["duration"].get<std::string>()), stamps.back() - 0.1);
  EXPECT_EQ(result.delivery->droppedAudioBlocks, 0u);
  EXPECT_GT(maxVolumeDb(result.screenSourceURL), -20.0);
}

TEST(XcbStreamCaptureDesktopTest, AnAreaRecordsAMovieOfItsSize) {
  TemporaryFolder folder;
  auto capture = testing::screenOnlyCapture(folder.path());
  capture->start(optionsFor(RecordingTarget::area("main", {100, 100, 200, 100})), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ScreenCaptureResult result = capture->stop({});
  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL, true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr) << probe.dump();
  EXPECT_EQ((*video)["width"], 200);
  EXPECT_EQ((*video)["height"], 100);
  // How many pictures half a second holds depends on the machine (zividadaz-capture-bench).
  EXPECT_GT(frameCount(probe), 0);
  EXPECT_EQ(testing::firstStream(probe, "audio"), nullptr);
  EXPECT_TRUE(result.geometrySamples.empty());
}

TEST(XcbStreamCaptureDesktopTest, MovingTheRecordedWindowAddsGeometrySamples) {
  TemporaryFolder folder;
  TestX11Window window({50, 60, 160, 120}, 0x4080c0);
  auto capture = testing::screenOnlyCapture(folder.path());
  capture->start(optionsFor(RecordingTarget::window(std::to_string(window.id()))), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  window.moveTo(400, 300);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const ScreenCaptureResult result = capture->stop({});

  ASSERT_GE(result.geometrySamples.size(), 2u);
  EXPECT_EQ(result.geometrySamples.front().screenRect, (Rect2D{50, 60, 160, 120}));
  EXPECT_EQ(result.geometrySamples.back().screenRect, (Rect2D{400, 300, 160, 120}));
  EXPECT_EQ(result.geometrySamples.back().surfaceSizePixels, (Size2D{160, 120}));
  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["width"], 160);
}

TEST(XcbStreamCaptureDesktopTest, AResizedWindowIsFittedIntoTheMovieAndItsPlaceRecorded) {
  TemporaryFolder folder;
  TestX11Window window({700, 100, 160, 120}, 0x808040);
  auto capture = testing::screenOnlyCapture(folder.path());
  capture->start(optionsFor(RecordingTarget::window(std::to_string(window.id()))), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  window.resize(80, 120);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const ScreenCaptureResult result = capture->stop({});

  ASSERT_GE(result.geometrySamples.size(), 2u);
  const CaptureGeometrySample& last = result.geometrySamples.back();
  EXPECT_EQ(last.screenRect, (Rect2D{700, 100, 80, 120}));
  // Half as wide at the same height: centred at full height, between black bars.
  EXPECT_EQ(last.contentRect, (Rect2D{40, 0, 80, 120}));
  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["width"], 160);
  EXPECT_EQ((*video)["height"], 120);
}

TEST(XcbStreamCaptureDesktopTest, AWindowClosedWhileRecordingIsReportedAndTheRecordingSaves) {
  TemporaryFolder folder;
  TestX11Window window({500, 500, 96, 64}, 0xc04020);
  auto capture = testing::screenOnlyCapture(folder.path());
  std::promise<void> reported;
  const Subscription subscription = capture->subscribeInterruption([&](const CaptureInterruption&) { reported.set_value(); });
  capture->start(optionsFor(RecordingTarget::window(std::to_string(window.id()))), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  window.destroy();
  ASSERT_EQ(reported.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const ScreenCaptureResult result = capture->stop({});
  EXPECT_GT(frameCount(testing::probeMedia(result.screenSourceURL, true)), 0);
}

TEST(XcbStreamCaptureDesktopTest, ADisplayThatNeverAnswersFailsTheStartAfterFiveSeconds) {
  // An X display whose socket takes connections and never answers them.
  const int display = 900 + static_cast<int>(::getpid() % 90);
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  std::filesystem::create_directories("/tmp/.X11-unix");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ::unlink(path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  {
    const testing::ScopedEnvironment silentDisplay("DISPLAY", ":" + std::to_string(display));
    TemporaryFolder folder;
    auto allowed = std::make_shared<testing::FakePermission>(true);
    XcbStreamCapture capture(
        allowed, allowed, allowed,
        [](const std::filesystem::path&) -> std::unique_ptr<MicrophoneCapturing> { return nullptr; },
        [](const std::filesystem::path&) -> std::unique_ptr<CameraCapturing> { return nullptr; }, folder.path());
    try {
      capture.start(optionsFor(RecordingTarget::display("main")), {});
      ADD_FAILURE() << "started on a display that never answered";
    } catch (const XcbAsyncBridgeError& error) {
      EXPECT_STREQ(error.what(), "Loading shareable capture content timed out after 5.0 seconds.");
    }
  }
  // Closing the socket ends the query still waiting for its answer.
  ::close(listener);
  ::unlink(path.c_str());
}

}  // namespace xcb_stream_capture_desktop_test
}  // namespace zividadaz
