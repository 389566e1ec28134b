// Runs on the test desktop.
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"

namespace zividadaz {
namespace x11_screen_capture_permission_provider_test {

constexpr const char* kProbeLine = "[ZividadazKit.X11ScreenCapturePermissionProvider] hasAccess.probe error=";

using testing::ScopedEnvironment;

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(X11ScreenCapturePermissionProviderTest, TheTestDesktopGrantsAccessSilently) {
  X11ScreenCapturePermissionProvider provider;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(provider.hasAccess());
  EXPECT_TRUE(provider.requestAccessIfNeeded());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(X11ScreenCapturePermissionProviderTest, AnUnreachableDisplayIsDeniedWithOneProbeLinePerLook) {
  X11ScreenCapturePermissionProvider provider(std::string(":9999"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(provider.hasAccess());
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.rfind(kProbeLine, 0), 0u) << log;
  EXPECT_EQ(countOf(log, "hasAccess.probe"), 1);
  EXPECT_NE(log.find(" stack="), std::string::npos);

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(provider.requestAccessIfNeeded());
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(log, "hasAccess.probe"), 1) << log;
}

TEST(X11ScreenCapturePermissionProviderTest, AWaylandSessionWithoutX11IsDeniedAndSaysWhy) {
  const ScopedEnvironment display("DISPLAY", std::nullopt);
  const ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-0");
  X11ScreenCapturePermissionProvider provider;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(provider.requestAccessIfNeeded());
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(log, kProbeLine), 1) << log;
  EXPECT_NE(log.find("Wayland session without X11 access"), std::string::npos) << log;
}

}  // namespace x11_screen_capture_permission_provider_test
}  // namespace zividadaz
