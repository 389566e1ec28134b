#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/capture/camera/CameraCaptureError.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/support/storage/Files.h"
#include "tests/support/ScopedLocale.h"

namespace zividadaz {
namespace capture_errors_test {

struct MessageCase {
  std::string message;
  std::string expected;
};

void expectMessages(const std::vector<MessageCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.message, c.expected);
  }
}

std::exception_ptr diskFull() { return std::make_exception_ptr(std::runtime_error("No space left on device")); }

TEST(CaptureErrorsTest, CoordinatorMessagesPrintTheBoundWithOneDecimal) {
  using E = CaptureCoordinatorError;
  expectMessages({
      {E::startTimedOut(12).what(), "Recording start timed out after 12.0 seconds."},
      {E::stopTimedOut(12.04).what(), "Recording stop timed out after 12.0 seconds."},
      {E::startTimedOut(0.1).what(), "Recording start timed out after 0.1 seconds."},
      {E::noActiveSession().what(), "No recording session is active."},
      {E::alreadyRecording().what(), "A recording session is already active."},
  });
  EXPECT_EQ(E::startTimedOut(12).timeoutSeconds(), 12);
  EXPECT_EQ(E::stopTimedOut(3).errorCase(), CaptureCoordinatorErrorCase::stopTimedOut);
}

TEST(CaptureErrorsTest, CoordinatorTimeoutTextIgnoresTheCLocale) {
  testing::ScopedLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_STREQ(CaptureCoordinatorError::startTimedOut(12.5).what(), "Recording start timed out after 12.5 seconds.");
}

TEST(CaptureErrorsTest, CameraMessagesEndWithTheWrappedErrorsText) {
  using E = CameraCaptureError;
  expectMessages({
      {E::recordingStartFailed(diskFull()).what(), "Unable to start camera recording: No space left on device"},
      {E::recordingFailed(diskFull()).what(), "Camera recording failed: No space left on device"},
      {E::alreadyStarted().what(), "Camera capture has already started."},
      {E::notStarted().what(), "Camera capture has not started."},
      {E::permissionDenied().what(), "Camera permission was denied."},
      {E::deviceUnavailable().what(), "No camera device is available."},
      {E::unableToAddInput().what(), "Unable to add camera input to capture session."},
      {E::unableToAddOutput().what(), "Unable to add camera output to capture session."},
      {E::outputMissing().what(), "Camera recording output file is missing."},
  });
}

TEST(CaptureErrorsTest, MicrophoneErrorsHaveFixedMessagesAndCompareByCase) {
  using Case = MicrophoneCaptureErrorCase;
  expectMessages({
      {MicrophoneCaptureError(Case::alreadyStarted).what(), "Microphone capture has already started."},
      {MicrophoneCaptureError(Case::notStarted).what(), "Microphone capture has not started."},
      {MicrophoneCaptureError(Case::unableToStartRecording).what(), "Unable to start microphone recording."},
      {MicrophoneCaptureError(Case::outputMissing).what(), "Microphone recording output file is missing."},
  });
  EXPECT_EQ(MicrophoneCaptureError(Case::notStarted), MicrophoneCaptureError(Case::notStarted));
  EXPECT_NE(MicrophoneCaptureError(Case::notStarted), MicrophoneCaptureError(Case::outputMissing));
  EXPECT_EQ(std::hash<MicrophoneCaptureError>{}(MicrophoneCaptureError(Case::notStarted)),
            std::hash<MicrophoneCaptureError>{}(MicrophoneCaptureError(Case::notStarted)));
}

TEST(CaptureErrorsTest, StreamMessagesNameX11AndAppendTheWrappedText) {
  using E = XcbStreamCaptureError;
  expectMessages({
      {E::targetNotFound("display-2").what(), "Unable to find capture target: display-2."},
      {E::captureStartFailed(diskFull()).what(), "Unable to start screen capture: No space left on device"},
      {E::captureStopFailed(diskFull()).what(), "Unable to stop screen capture: No space left on device"},
      {E::writerFailed(diskFull()).what(), "Failed to finalize captured media: No space left on device"},
      {E::microphoneStartFailed(diskFull()).what(), "Unable to start microphone capture: No space left on device"},
      {E::microphoneStopFailed(diskFull()).what(), "Unable to stop microphone capture: No space left on device"},
      {E::cameraStartFailed(diskFull()).what(), "Unable to start camera capture: No space left on device"},
      {E::alreadyRecording().what(), "An X11 capture session is already running."},
      {E::notRecording().what(), "No X11 capture session is currently running."},
      {E::permissionDenied().what(), "Screen recording permission was denied."},
      {E::microphonePermissionDenied().what(), "Microphone permission was denied."},
      {E::cameraPermissionDenied().what(), "Camera permission was denied."},
      {E::nothingRecorded(diskFull()).what(), "Nothing was recorded: No space left on device"},
  });
  EXPECT_EQ(E::targetNotFound("window-7").targetID(), "window-7");
}

// A write that found no room is told apart by the system's error number wherever it is wrapped,
// not by its text; a start that failed so has the disk's code.
TEST(CaptureErrorsTest, AStartWhoseFilesFoundNoRoomHasTheDisksCode) {
  using E = XcbStreamCaptureError;
  const auto movieFile = [](int number) {
    return std::make_exception_ptr(media::MovieFileError("Writing the movie header", AVERROR(number)));
  };
  struct Case {
    const char* name;
    E error;
    bool outOfSpace;
    AppErrorCode code;
  };
  const Case cases[] = {
      {"screen movie", E::captureStartFailed(movieFile(ENOSPC)), true, AppErrorCode::preflightDiskSpaceCritical},
      {"microphone file over quota", E::microphoneStartFailed(std::make_exception_ptr(FileError("Unable to write", EDQUOT))),
       true, AppErrorCode::preflightDiskSpaceCritical},
      {"camera file",
       E::cameraStartFailed(std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::no_space_on_device)))),
       true, AppErrorCode::preflightDiskSpaceCritical},
      {"while writing", E::writerFailed(movieFile(ENOSPC)), true, AppErrorCode::captureFinalizeFailed},
      {"nothing recorded", E::nothingRecorded(movieFile(ENOSPC)), true, AppErrorCode::captureFinalizeFailed},
      {"file not writable", E::captureStartFailed(movieFile(EACCES)), false, AppErrorCode::captureFinalizeFailed},
      {"only the words", E::microphoneStartFailed(diskFull()), false, AppErrorCode::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isOutOfSpace(std::make_exception_ptr(c.error)), c.outOfSpace);
    EXPECT_EQ(c.error.appErrorCode(), c.code);
  }
  EXPECT_FALSE(isOutOfSpace(nullptr));
}

TEST(CaptureErrorsTest, WrappedErrorIsKeptWholeAndItsTextFollowsTheColon) {
  const auto inner = std::make_exception_ptr(MicrophoneCaptureError(MicrophoneCaptureErrorCase::unableToStartRecording));
  const auto error = XcbStreamCaptureError::microphoneStartFailed(inner);
  EXPECT_STREQ(error.what(), "Unable to start microphone capture: Unable to start microphone recording.");
  try {
    std::rethrow_exception(error.underlying());
  } catch (const MicrophoneCaptureError& wrapped) {
    EXPECT_EQ(wrapped.errorCase(), MicrophoneCaptureErrorCase::unableToStartRecording);
  }
  EXPECT_EQ(XcbStreamCaptureError::alreadyRecording().underlying(), nullptr);
}

TEST(CaptureErrorsTest, WrappingSomethingThatIsNoStandardExceptionStillReadsAsASentence) {
  EXPECT_STREQ(CameraCaptureError::recordingFailed(std::make_exception_ptr(42)).what(),
               "Camera recording failed: The operation could not be completed.");
  EXPECT_STREQ(XcbStreamCaptureError::writerFailed(nullptr).what(),
               "Failed to finalize captured media: The operation could not be completed.");
}

}  // namespace capture_errors_test
}  // namespace zividadaz
