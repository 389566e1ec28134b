// A take whose files cannot be written on, on the test desktop: the X11 capture with the system
// sound and a PulseAudio microphone under a coordinator, on a tiny file system that fills up or
// in a capture folder that is removed while the take runs. The stop keeps what was recorded, every
// track ending where the movie does, and the package passes the sync check. A take that could not
// write a single picture (a disk full before it began) ends at once, leaving no package and no
// file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/audio/PulseAudioMicrophoneCapture.h"
#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace xcb_stream_capture_storage_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TemporaryFolder;

// A capture folder on a small file system of its own (4 MB).
struct CaptureDisk {
  explicit CaptureDisk(fs::path at) : folder((fs::create_directories(at), std::move(at))), disk(folder, 4 << 20) {}

  fs::path folder;
  testing::MountedTmpfs disk;
};

// The X11 capture with the desktop's default PulseAudio source as its microphone, whose files go
// to `microphoneFolder` (nullopt: the capture's own folder, as the application has it).
std::unique_ptr<XcbStreamCapture> captureWithMicrophone(const fs::path& captureFolder,
                                                        std::optional<fs::path> microphoneFolder) {
  auto granted = std::make_shared<testing::FakePermission>(true);
  return std::make_unique<XcbStreamCapture>(
      std::make_shared<X11ScreenCapturePermissionProvider>(), granted, granted,
      [microphoneFolder](const fs::path& file) -> std::unique_ptr<MicrophoneCapturing> {
        return std::make_unique<PulseAudioMicrophoneCapture>(microphoneFolder ? *microphoneFolder / file.filename()
                                                                              : file);
      },
      [](const fs::path&) -> std::unique_ptr<CameraCapturing> { return nullptr; }, captureFolder);
}

CaptureOptions displayWithSound() {
  CaptureOptions options;
  options.target = RecordingTarget::display("main");
  options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1920, 1080}, 1080.0};
  options.audio.includeSystemAudio = true;
  options.audio.includeMicrophone = true;
  return options;
}

// The first interruption `coordinator` tells while `during` runs and after, within 20 s.
std::optional<CaptureInterruption> firstInterruption(CaptureCoordinator& coordinator,
                                                     const std::function<void()>& during) {
  auto heard = std::make_shared<std::promise<CaptureInterruption>>();
  auto once = std::make_shared<std::once_flag>();
  const Subscription subscription = coordinator.subscribeInterruption([heard, once](const CaptureInterruption& told) {
    std::call_once(*once, [&] { heard->set_value(told); });
  });
  during();
  std::future<CaptureInterruption> first = heard->get_future();
  if (first.wait_for(20s) != std::future_status::ready) return std::nullopt;
  return first.get();
}

// Every track of the package ends where its screen movie does, and the sync check passes.
void expectEveryTrackEndsWithTheMovie(const ProjectPackage& package, const CaptureOptions& options) {
  EXPECT_EQ(testing::decodingErrors(package.screenURL()), "");
  const nlohmann::json probe = testing::probeMedia(package.screenURL());
  ASSERT_TRUE(probe.is_object());
  const double movie = std::stod(probe["format"]["duration"].get<std::string>());
  EXPECT_GT(movie, 0.5);
  std::vector<testing::StreamEnd> tracks = testing::streamEnds(package.screenURL());
  for (const AudioTrackDescriptor& track : package.manifest().audioTracks) {
    for (const testing::StreamEnd& end : testing::streamEnds(package.audioURL(track))) tracks.push_back(end);
  }
  EXPECT_EQ(tracks.size(), 3u) << "picture, system sound and microphone";
  for (const testing::StreamEnd& track : tracks) {
    // Within a fragment the system sound may trail the picture by its queue; by no more.
    EXPECT_NEAR(track.seconds, movie, 0.1) << track.codecType;
  }
  const CaptureSyncValidator validator =
      CaptureSyncValidator::make({.probe = std::make_shared<FFmpegCaptureMediaProbe>()});
  const CaptureSyncValidationReport report = validator.validate(package, options);
  EXPECT_TRUE(report.passed()) << report.summary();
}

TEST(XcbStreamCaptureStorageTest, AFullDiskWhereTheMicrophoneStillFitsEndsEveryTrackWithTheMovie) {
  TemporaryFolder folder;
  const CaptureDisk capture(folder / "capture");
  ASSERT_TRUE(capture.disk.mounted()) << capture.disk.whyNot();
  const fs::path& captureFolder = capture.folder;
  // The microphone's small packets go on fitting after the movie's do not: here on a disk of
  // their own, so that they always do.
  const fs::path microphoneFolder = folder / "microphone";
  fs::create_directories(microphoneFolder);
  CaptureCoordinator coordinator(captureWithMicrophone(captureFolder, microphoneFolder),
                                 std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  const CaptureOptions options = displayWithSound();
  coordinator.startRecording(folder / "session-1", options);
  std::this_thread::sleep_for(2500ms);
  const std::optional<CaptureInterruption> interruption =
      firstInterruption(coordinator, [&] { testing::fillFileSystem(captureFolder); });
  ASSERT_TRUE(interruption.has_value()) << "the full disk was not noticed";
  EXPECT_TRUE(interruption->diskFull);
  // The take runs on until it is stopped, the microphone recording all the while.
  std::this_thread::sleep_for(1500ms);
  fs::remove(captureFolder / "filler");

  const ProjectPackage package = coordinator.stopRecording(initialRecordingEdits());
  expectEveryTrackEndsWithTheMovie(package, options);
}

TEST(XcbStreamCaptureStorageTest, ACaptureFolderRemovedDuringTheTakeIsAWriteFailureThatKeepsTheTake) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  fs::create_directories(captureFolder);
  CaptureCoordinator coordinator(captureWithMicrophone(captureFolder, std::nullopt),
                                 std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  const CaptureOptions options = displayWithSound();
  coordinator.startRecording(folder / "session-1", options);
  std::this_thread::sleep_for(2500ms);
  const std::optional<CaptureInterruption> interruption =
      firstInterruption(coordinator, [&] { fs::remove_all(captureFolder); });
  ASSERT_TRUE(interruption.has_value()) << "the removed folder was not noticed";
  EXPECT_EQ(interruption->kind, CaptureInterruptionKind::storageFailed);
  EXPECT_FALSE(interruption->diskFull);
  std::this_thread::sleep_for(1000ms);

  ::testing::internal::CaptureStderr();
  const ProjectPackage package = coordinator.stopRecording(initialRecordingEdits());
  const std::string logged = ::testing::internal::GetCapturedStderr();
  // Each file written back is told once, as what went well: not through the failures' key.
  EXPECT_NE(logged.find("stop.restoreUnlinkedFile A file of the recording lost its link and was written back."),
            std::string::npos)
      << logged;
  EXPECT_EQ(logged.find("stop.restoreUnlinkedFile error="), std::string::npos) << logged;
  EXPECT_EQ(package.rootURL(), folder / "session-1");
  expectEveryTrackEndsWithTheMovie(package, options);
}

// The names of what `folder` holds besides the filler.
std::vector<std::string> filesLeftIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
  }
  return names;
}

// Waits (up to 10 s) until a screen movie in `folder` has its header on the disk.
bool movieHeaderWritten(const fs::path& folder) {
  for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("screen-capture-") && entry.file_size() > 0) return true;
    }
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// A disk that is full when the movie's header is due, or just after it, when its first fragment
// is: the take is told at once that its disk is full, and its stop says that nothing was recorded,
// leaving no project folder and no file of the take in the capture folder.
TEST(XcbStreamCaptureStorageTest, ATakeWhoseDiskIsFullBeforeItsFirstPictureEndsAtOnceAndLeavesNothing) {
  struct Case {
    const char* name;
    bool fillAfterTheHeader;
  };
  for (const Case& c : {Case{"full at the start", false}, Case{"full after the header", true}}) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const CaptureDisk capture(folder / "capture");
    ASSERT_TRUE(capture.disk.mounted()) << capture.disk.whyNot();
    const fs::path& captureFolder = capture.folder;
    if (!c.fillAfterTheHeader) testing::fillFileSystem(captureFolder);
    CaptureCoordinator coordinator(captureWithMicrophone(captureFolder, std::nullopt),
                                   std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
    CaptureOptions options = displayWithSound();
    options.audio.includeMicrophone = false;
    fs::create_directories(folder / "session-1");

    const auto started = std::chrono::steady_clock::now();
    const std::optional<CaptureInterruption> interruption = firstInterruption(coordinator, [&] {
      coordinator.startRecording(folder / "session-1", options);
      if (c.fillAfterTheHeader) {
        ASSERT_TRUE(movieHeaderWritten(captureFolder));
        testing::fillFileSystem(captureFolder);
      }
    });
    ASSERT_TRUE(interruption.has_value()) << "the full disk was not noticed";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(interruption->kind, CaptureInterruptionKind::storageFailed);
    EXPECT_TRUE(interruption->diskFull);

    try {
      coordinator.stopRecording(initialRecordingEdits());
      ADD_FAILURE() << "a take without a picture was saved";
    } catch (const XcbStreamCaptureError& error) {
      EXPECT_EQ(error.errorCase(), XcbStreamCaptureErrorCase::nothingRecorded) << error.what();
      EXPECT_TRUE(std::string(error.what()).starts_with("Nothing was recorded: ")) << error.what();
      EXPECT_TRUE(isOutOfSpace(std::make_exception_ptr(error))) << error.what();
    }
    EXPECT_FALSE(fs::exists(folder / "session-1"));
    EXPECT_EQ(filesLeftIn(captureFolder), std::vector<std::string>{});
    EXPECT_FALSE(coordinator.isRecording());
  }
}

// With the microphone, whose file is made first, the start itself fails, saying the disk is full.
TEST(XcbStreamCaptureStorageTest, AStartWithTheMicrophoneOnAFullDiskFailsForWantOfSpaceAndLeavesNoFile) {
  TemporaryFolder folder;
  const CaptureDisk capture(folder / "capture");
  ASSERT_TRUE(capture.disk.mounted()) << capture.disk.whyNot();
  const fs::path& captureFolder = capture.folder;
  testing::fillFileSystem(captureFolder);
  CaptureCoordinator coordinator(captureWithMicrophone(captureFolder, std::nullopt),
                                 std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);

  try {
    coordinator.startRecording(folder / "session-1", displayWithSound());
    ADD_FAILURE() << "the take started";
  } catch (const XcbStreamCaptureError& error) {
    EXPECT_EQ(error.errorCase(), XcbStreamCaptureErrorCase::microphoneStartFailed) << error.what();
    EXPECT_TRUE(isOutOfSpace(std::make_exception_ptr(error))) << error.what();
    EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(coordinator.isRecording());
  EXPECT_EQ(filesLeftIn(captureFolder), std::vector<std::string>{});
}

}  // namespace xcb_stream_capture_storage_test
}  // namespace zividadaz
