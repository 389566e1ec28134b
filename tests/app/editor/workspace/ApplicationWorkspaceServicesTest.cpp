// The collaborators the shell gives an application workspace.
#include <gtest/gtest.h>

#include <memory>

#include "app/editor/workspace/ApplicationWorkspaceServices.h"
#include "app/editor/preview/QtPreviewAudioOutput.h"
#include "tests/fakes/FakeCapabilityService.h"

namespace zividadaz::app {
namespace application_workspace_services_test {

// Without an output factory the preview would play silently: it must open the Qt sound device.
TEST(ApplicationWorkspaceServicesTest, ThePreviewIsDrawnAndHeardThroughQt) {
  auto capability = std::make_shared<zividadaz::testing::FakeCapabilityService>();
  const EditorWorkspaceServices services = applicationWorkspaceServices(capability, nullptr);
  EXPECT_EQ(services.capabilityService, capability);
  EXPECT_TRUE(services.drawPreview);
  EXPECT_FALSE(services.openPlayer);  // the movie's own player, not a scripted one
  ASSERT_TRUE(services.openAudioOutput);
  const std::unique_ptr<render::PreviewAudioOutput> output = services.openAudioOutput();
  EXPECT_NE(dynamic_cast<QtPreviewAudioOutput*>(output.get()), nullptr);
}

}  // namespace application_workspace_services_test
}  // namespace zividadaz::app
