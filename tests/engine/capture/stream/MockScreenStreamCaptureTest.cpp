#include "engine/capture/stream/MockScreenStreamCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace zividadaz {
namespace mock_screen_stream_capture_test {

// On the heap: GCC 12 misreads a default-built one on the stack as partly uninitialised.
const CaptureOptions& kOptions = *new CaptureOptions();

MockScreenStreamCapture::Configuration configuration(double start, double end) {
  CaptureGeometrySample sample;
  sample.timestamp = 11;
  sample.scaleFactor = 2;
  return {"/fixtures/screen.mov",
          start,
          end,
          {{AudioTrackDescriptor::Kind::microphone, "/fixtures/mic.m4a"}},
          CameraCaptureTrackResult{"/fixtures/camera.mov", 10, 12},
          {"camera unplugged"},
          {sample}};
}

TEST(MockScreenStreamCaptureTest, StopAfterStartReturnsTheConfigurationOnce) {
  const MockScreenStreamCapture::Configuration script = configuration(10, 15);
  MockScreenStreamCapture capture(script);
  capture.start(kOptions, {});
  capture.start(kOptions, {});  // a second start changes nothing

  const ScreenCaptureResult result = capture.stop({});
  EXPECT_EQ(result.screenSourceURL, script.fixtureURL);
  EXPECT_EQ(result.startedAt, 10);
  EXPECT_EQ(result.endedAt, 15);
  EXPECT_EQ(result.optionalAudio, script.optionalAudio);
  EXPECT_EQ(result.cameraTrack, script.cameraTrack);
  EXPECT_EQ(result.warnings, script.warnings);
  EXPECT_EQ(result.geometrySamples, script.geometrySamples);

  try {
    capture.stop({});
    FAIL() << "stopped twice";
  } catch (const MockCaptureError& error) {
    EXPECT_EQ(error.errorCase(), MockCaptureErrorCase::notStarted);
  }
}

TEST(MockScreenStreamCaptureTest, CancelOrNoStartLeavesNothingToStop) {
  MockScreenStreamCapture idle(configuration(0, 1));
  EXPECT_THROW(idle.stop({}), MockCaptureError);
  MockScreenStreamCapture cancelled(configuration(0, 1));
  cancelled.start(kOptions, {});
  cancelled.cancelRecording();
  EXPECT_THROW(cancelled.stop({}), MockCaptureError);
}

TEST(MockScreenStreamCaptureTest, TimesAreSanitisedAsEveryCaptureResult) {
  struct Case {
    double start, end, expectedStart, expectedEnd;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{10, 5, 10, 10}, Case{nan, 3, 0, 3}, Case{2, nan, 2, 2}}) {
    MockScreenStreamCapture capture(configuration(c.start, c.end));
    capture.start(kOptions, {});
    const ScreenCaptureResult result = capture.stop({});
    EXPECT_EQ(result.startedAt, c.expectedStart);
    EXPECT_EQ(result.endedAt, c.expectedEnd);
  }
}

}  // namespace mock_screen_stream_capture_test
}  // namespace zividadaz
