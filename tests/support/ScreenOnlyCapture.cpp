#include "tests/support/ScreenOnlyCapture.h"

#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "tests/fakes/FakeCaptureRecorders.h"

namespace zividadaz::testing {

std::unique_ptr<XcbStreamCapture> screenOnlyCapture(const std::filesystem::path& captureFolder) {
  auto refused = std::make_shared<FakePermission>(false);
  return std::make_unique<XcbStreamCapture>(
      std::make_shared<X11ScreenCapturePermissionProvider>(), refused, refused,
      [](const std::filesystem::path&) -> std::unique_ptr<MicrophoneCapturing> { return nullptr; },
      [](const std::filesystem::path&) -> std::unique_ptr<CameraCapturing> { return nullptr; }, captureFolder);
}

}  // namespace zividadaz::testing
