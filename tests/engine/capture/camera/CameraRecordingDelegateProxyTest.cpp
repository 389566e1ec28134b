#include "engine/capture/camera/CameraRecordingDelegateProxy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/capture/camera/CameraCaptureError.h"
#include "engine/support/errors/CancellationError.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace camera_recording_delegate_proxy_test {

using testing::TemporaryFolder;

std::string finishFailure(CameraRecordingDelegateProxy& proxy) {
  try {
    proxy.waitForFinish();
  } catch (const CameraCaptureError& error) {
    return error.what();
  }
  return "no error";
}

TEST(CameraRecordingDelegateProxyTest, AFinishBeforeTheWaitIsKeptForEveryWait) {
  TemporaryFolder folder;
  const auto file = folder / "camera.mov";
  { std::ofstream(file) << "movie"; }
  CameraRecordingDelegateProxy proxy;
  EXPECT_FALSE(proxy.finishedState());
  proxy.didFinishRecording(file, nullptr);
  proxy.didFinishRecording(folder / "other.mov", std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_EQ(proxy.waitForFinish(), file);
  EXPECT_EQ(proxy.waitForFinish(), file);
}

TEST(CameraRecordingDelegateProxyTest, FinishFailuresAreRecordedAndRepeated) {
  TemporaryFolder folder;
  CameraRecordingDelegateProxy failed;
  std::thread reporter([&] {
    failed.didStartRecording();
    failed.didFinishRecording(folder / "camera.mov", std::make_exception_ptr(std::runtime_error("disk full")));
  });
  EXPECT_EQ(finishFailure(failed), "Camera recording failed: disk full");
  reporter.join();
  EXPECT_EQ(finishFailure(failed), "Camera recording failed: disk full");

  CameraRecordingDelegateProxy missing;
  missing.didStartRecording();
  missing.didFinishRecording(folder / "gone.mov", nullptr);
  EXPECT_EQ(finishFailure(missing), "Camera recording output file is missing.");
}

TEST(CameraRecordingDelegateProxyTest, AFinishBeforeTheStartEndsTheStartWaitWithItsError) {
  TemporaryFolder folder;
  CameraRecordingDelegateProxy proxy;
  proxy.didFinishRecording(folder / "camera.mov", std::make_exception_ptr(std::runtime_error("cannot create")));
  try {
    proxy.waitForStart({});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot create");
  }

  // A device that simply ends before its first picture finishes cleanly; the start still fails.
  const auto file = folder / "camera.mov";
  { std::ofstream(file) << "movie"; }
  CameraRecordingDelegateProxy ended;
  ended.didFinishRecording(file, nullptr);
  EXPECT_THROW(ended.waitForStart({}), std::runtime_error);
  EXPECT_EQ(ended.waitForFinish(), file);
}

TEST(CameraRecordingDelegateProxyTest, TheStartWaitEndsWithTheStartOrACancellation) {
  CameraRecordingDelegateProxy started;
  started.didStartRecording();
  EXPECT_NO_THROW(started.waitForStart({}));

  CameraRecordingDelegateProxy waiting;
  std::stop_source cancel;
  std::thread canceller([&] { cancel.request_stop(); });
  EXPECT_THROW(waiting.waitForStart(cancel.get_token()), CancellationError);
  canceller.join();
}

}  // namespace camera_recording_delegate_proxy_test
}  // namespace zividadaz
