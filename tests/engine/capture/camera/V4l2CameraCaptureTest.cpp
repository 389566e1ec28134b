// The recorder is driven by a generated picture source (libavdevice's lavfi input) standing in
// for a camera; the real V4L2 listing is checked on folders without video nodes.
#include "engine/capture/camera/V4l2CameraCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/capture/camera/CameraCaptureError.h"
#include "engine/capture/camera/V4l2CameraDeviceSource.h"
#include "engine/capture/camera/V4l2CameraPermissionProvider.h"
#include "engine/media/FfmpegOnDemand.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace v4l2_camera_capture_test {

using testing::TemporaryFolder;
using Case = CameraCaptureErrorCase;

class FixedPermission final : public CameraPermissionProviding {
 public:
  explicit FixedPermission(bool granted) : granted_(granted) {}
  bool requestAccessIfNeeded() override {
    ++asked;
    return granted_;
  }
  int asked = 0;

 private:
  bool granted_;
};

// Cameras that show a generated test picture at 30 frames a second, in real time. A busy camera
// refuses to open, as a V4L2 device in use by another program does.
class GeneratedCameraSource final : public CameraDeviceSource {
 public:
  static constexpr const char* kLiveCamera = "testsrc=size=320x240:rate=30,realtime";

  explicit GeneratedCameraSource(std::vector<CameraDevice> devices, bool busy = false,
                                 std::string filter = kLiveCamera)
      : devices_(std::move(devices)), busy_(busy), filter_(std::move(filter)) {}

  std::vector<CameraDevice> devices() const override { return devices_; }

  media::InputFormatContextPtr open(const CameraDevice& device) const override {
    opened.push_back(device.uniqueID);
    if (busy_) throw media::FfmpegError("Opening the camera", AVERROR(EBUSY));
    media::deviceFunctions().registerAll();
    AVFormatContext* raw = nullptr;
    media::checkFfmpeg(avformat_open_input(&raw, filter_.c_str(), av_find_input_format("lavfi"), nullptr),
                       "Opening the generated camera");
    return media::InputFormatContextPtr(raw);
  }

  mutable std::vector<std::string> opened;

 private:
  std::vector<CameraDevice> devices_;
  bool busy_;
  std::string filter_;
};

std::vector<CameraDevice> twoCameras() {
  return {{"usb-Front_Camera-video-index0", "/dev/video0"}, {"usb-Side_Camera-video-index0", "/dev/video2"}};
}

template <class Call>
void expectCameraError(Call call, Case expected, const std::string& message = "") {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const CameraCaptureError& error) {
    EXPECT_EQ(error.errorCase(), expected) << error.what();
    if (!message.empty()) {
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
    }
  }
}

double wallClockNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

CameraCaptureOptions cameraOptions(std::optional<std::string> preferredDeviceID = std::nullopt) {
  CameraCaptureOptions options;
  options.includeCamera = true;
  options.preferredDeviceID = std::move(preferredDeviceID);
  return options;
}

TEST(V4l2CameraCaptureTest, RecordsTheGeneratedCameraIntoAMovieWithOneVideoTrack) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-1.mov";
  { std::ofstream(file) << "an old recording that is not a movie"; }
  FixedPermission permission(true);
  auto source = std::make_shared<GeneratedCameraSource>(twoCameras());
  V4l2CameraCapture capture(file, permission, source);

  const double beforeStart = wallClockNow();
  capture.start(cameraOptions(), {});
  const double afterStart = wallClockNow();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const CameraCaptureTrackResult track = capture.stop();

  EXPECT_EQ(track.mediaURL, file);
  EXPECT_GE(track.startedAt, beforeStart);
  EXPECT_LE(track.startedAt, afterStart);
  EXPECT_GE(track.endedAt, track.startedAt + 0.7);
  const nlohmann::json probe = testing::probeMedia(file);
  ASSERT_EQ(probe["streams"].size(), 1u) << probe.dump();
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["codec_name"], "h264");
  EXPECT_EQ((*video)["width"], 320);
  EXPECT_EQ((*video)["height"], 240);
  EXPECT_EQ((*video)["color_space"], "bt709");
  // The movie spans the recording, from its first picture to the stop.
  EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), track.duration(), 0.1);
  EXPECT_EQ(capture.picturesEndedAt(), std::nullopt);
}

// A camera that stops delivering while recording (here a picture source that ends after a second,
// as an unplugged device stops): the movie keeps its pictures and ends whole, the stop still
// succeeds, and it says when the last picture came.
TEST(V4l2CameraCaptureTest, ACameraThatStopsDeliveringEndsItsMovieAndSaysWhen) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-gone.mov";
  FixedPermission permission(true);
  auto source = std::make_shared<GeneratedCameraSource>(twoCameras(), false,
                                                        "testsrc=size=320x240:rate=30:duration=1,realtime");
  V4l2CameraCapture capture(file, permission, source);

  capture.start(cameraOptions(), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  const CameraCaptureTrackResult track = capture.stop();

  ASSERT_TRUE(capture.picturesEndedAt().has_value());
  EXPECT_NEAR(*capture.picturesEndedAt() - track.startedAt, 1.0, 0.2);
  EXPECT_EQ(testing::decodingErrors(file), "");
  EXPECT_NEAR(std::stod(testing::probeMedia(file)["format"]["duration"].get<std::string>()), 1.0, 0.15);
}

TEST(V4l2CameraCaptureTest, ThePreferredCameraRecordsAndAnUnknownOrEmptyOneFallsBackToTheFirst) {
  struct Case {
    std::optional<std::string> preferred;
    std::string expected;
  };
  for (const Case& c : {Case{"usb-Side_Camera-video-index0", "usb-Side_Camera-video-index0"},
                        Case{"usb-Gone_Camera-video-index0", "usb-Front_Camera-video-index0"},
                        Case{"", "usb-Front_Camera-video-index0"},
                        Case{std::nullopt, "usb-Front_Camera-video-index0"}}) {
    TemporaryFolder folder;
    FixedPermission permission(true);
    auto source = std::make_shared<GeneratedCameraSource>(twoCameras());
    V4l2CameraCapture capture(folder / "camera-capture-2.mov", permission, source);
    capture.start(cameraOptions(c.preferred), {});
    capture.stop();
    EXPECT_EQ(source->opened, std::vector<std::string>{c.expected}) << c.preferred.value_or("(none)");
  }
}

TEST(V4l2CameraCaptureTest, ASecondStartFailsAndTheFirstRecordingGoesOn) {
  TemporaryFolder folder;
  FixedPermission permission(true);
  auto source = std::make_shared<GeneratedCameraSource>(twoCameras());
  V4l2CameraCapture capture(folder / "camera-capture-3.mov", permission, source);
  capture.start(cameraOptions(), {});
  expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::alreadyStarted,
                    "Camera capture has already started.");
  EXPECT_EQ(permission.asked, 1);
  EXPECT_EQ(source->opened.size(), 1u);
  const CameraCaptureTrackResult track = capture.stop();
  EXPECT_NE(testing::firstStream(testing::probeMedia(track.mediaURL), "video"), nullptr);
}

TEST(V4l2CameraCaptureTest, BadInputFailsTheStartAndLeavesNothingRunning) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-4.mov";
  FixedPermission granted(true);
  FixedPermission refused(false);
  {
    auto source = std::make_shared<GeneratedCameraSource>(twoCameras());
    V4l2CameraCapture capture(file, refused, source);
    expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::permissionDenied,
                      "Camera permission was denied.");
    EXPECT_TRUE(source->opened.empty());
  }
  {
    V4l2CameraCapture capture(file, granted, std::make_shared<GeneratedCameraSource>(std::vector<CameraDevice>{}));
    expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::deviceUnavailable,
                      "No camera device is available.");
    expectCameraError([&] { capture.stop(); }, Case::notStarted, "Camera capture has not started.");
  }
  {
    V4l2CameraCapture capture(file, granted, std::make_shared<GeneratedCameraSource>(twoCameras(), true));
    expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::unableToAddInput,
                      "Unable to add camera input to capture session.");
    expectCameraError([&] { capture.stop(); }, Case::notStarted);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(V4l2CameraCaptureTest, WithoutVideoNodesAccessIsGrantedAndNoCameraIsAvailable) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder / "dev");
  { std::ofstream(folder / "dev" / "null") << ""; }
  V4l2CameraPermissionProvider permission(folder / "dev");
  V4l2CameraCapture capture(folder / "camera-capture-5.mov", permission,
                            std::make_shared<V4l2CameraDeviceSource>(folder / "dev", folder / "dev" / "v4l" / "by-id"));
  expectCameraError([&] { capture.start(cameraOptions("usb-Any-video-index0"), {}); }, Case::deviceUnavailable);
}

TEST(V4l2CameraCaptureTest, AWriteFailureBeforeTheFirstPictureFailsTheStartAtOnce) {
  TemporaryFolder folder;
  // A plain file where the output's folder must be.
  { std::ofstream(folder / "not-a-folder") << ""; }
  FixedPermission permission(true);
  V4l2CameraCapture capture(folder / "not-a-folder" / "camera-capture-6.mov", permission,
                            std::make_shared<GeneratedCameraSource>(twoCameras()));
  const auto started = std::chrono::steady_clock::now();
  expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::recordingStartFailed,
                    "Unable to start camera recording: ");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  expectCameraError([&] { capture.stop(); }, Case::notStarted);
}

TEST(V4l2CameraCaptureTest, ACameraThatEndsBeforeItsFirstPictureFailsTheStartAndLeavesNoFile) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-9.mov";
  FixedPermission permission(true);
  // A camera whose stream ends before it gives a picture.
  V4l2CameraCapture capture(
      file, permission,
      std::make_shared<GeneratedCameraSource>(twoCameras(), false, "testsrc=size=320x240:rate=30:duration=0"));
  expectCameraError([&] { capture.start(cameraOptions(), {}); }, Case::recordingStartFailed,
                    "Unable to start camera recording: ");
  EXPECT_FALSE(std::filesystem::exists(file));
  expectCameraError([&] { capture.stop(); }, Case::notStarted);
}

TEST(V4l2CameraCaptureTest, AFileDeletedBehindTheRecorderIsMissingAndCancelThenEndsTheRecording) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-7.mov";
  FixedPermission permission(true);
  V4l2CameraCapture capture(file, permission, std::make_shared<GeneratedCameraSource>(twoCameras()));
  capture.start(cameraOptions(), {});
  std::filesystem::remove(file);
  expectCameraError([&] { capture.stop(); }, Case::outputMissing, "Camera recording output file is missing.");
  // A failed stop keeps the recording for a cancel to end.
  expectCameraError([&] { capture.stop(); }, Case::outputMissing);
  capture.cancel();
  expectCameraError([&] { capture.stop(); }, Case::notStarted);
  capture.start(cameraOptions(), {});
  EXPECT_TRUE(std::filesystem::exists(file));
  capture.stop();
}

TEST(V4l2CameraCaptureTest, CancelDeletesTheFileAndNeverFails) {
  TemporaryFolder folder;
  const auto file = folder / "camera-capture-8.mov";
  FixedPermission permission(true);
  V4l2CameraCapture capture(file, permission, std::make_shared<GeneratedCameraSource>(twoCameras()));
  capture.cancel();
  { std::ofstream(file) << "left over"; }
  capture.cancel();
  EXPECT_FALSE(std::filesystem::exists(file));
  capture.start(cameraOptions(), {});
  capture.cancel();
  EXPECT_FALSE(std::filesystem::exists(file));
  expectCameraError([&] { capture.stop(); }, Case::notStarted);
}

TEST(V4l2CameraPermissionProviderTest, RefusedOnlyWhenEveryNodeRefusesThisUser) {
  EXPECT_TRUE(cameraAccessAllowed({}));
  EXPECT_TRUE(cameraAccessAllowed({0}));
  EXPECT_TRUE(cameraAccessAllowed({EACCES, 0}));
  EXPECT_TRUE(cameraAccessAllowed({EBUSY}));
  EXPECT_FALSE(cameraAccessAllowed({EACCES}));
  EXPECT_FALSE(cameraAccessAllowed({EACCES, EPERM}));
}

}  // namespace v4l2_camera_capture_test
}  // namespace zividadaz
