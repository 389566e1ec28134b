// The software renderer is taken where there is no GPU, unless the user named a backend.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/shell/entry/RendererChoice.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace renderer_choice_test {

TEST(RendererChoiceTest, SoftwareOnlyWithoutAGpuDeviceAndWithoutTheUsersChoice) {
  const ::zividadaz::testing::TemporaryFolder root;
  std::filesystem::create_directories(root / "none");
  std::filesystem::create_directories(root / "card");
  std::ofstream(root / "card" / "card0").put('\n');
  std::filesystem::create_directories(root / "render");
  std::ofstream(root / "render" / "renderD128").put('\n');
  std::filesystem::create_directories(root / "other");
  std::ofstream(root / "other" / "by-path").put('\n');

  struct Case {
    const char* name;
    std::string devices;
    std::map<std::string, std::string> environment;
    bool software;
  };
  const Case cases[] = {
      {"no devices folder", "missing", {}, true},
      {"an empty devices folder", "none", {}, true},
      {"only other entries", "other", {}, true},
      {"a card", "card", {}, false},
      {"a render node", "render", {}, false},
      {"no GPU, but the user named OpenGL", "none", {{"QSG_RHI_BACKEND", "opengl"}}, false},
      {"no GPU, but the user named a Qt Quick backend", "none", {{"QT_QUICK_BACKEND", "software"}}, false},
      {"an empty choice is no choice", "none", {{"QT_QUICK_BACKEND", ""}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto environment = [&](const char* name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found != c.environment.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
    EXPECT_EQ(RendererChoice::prefersSoftware(root / c.devices, environment), c.software);
  }
}

}  // namespace renderer_choice_test
}  // namespace zividadaz::app
