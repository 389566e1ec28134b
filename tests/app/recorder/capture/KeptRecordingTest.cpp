#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/recorder/capture/KeptRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace kept_recording_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;

TEST(KeptRecordingTest, FindsThePackageTheNewestRecoveredFolderOrTheWaitingFiles) {
  struct Case {
    const char* name;
    bool inProject;
    int recovered;  // "(recovered)" folders made, the last one holding a package
    bool note;
    const char* expected;  // relative to the temporary folder; "" for none
    bool isPackage;
  };
  const Case cases[] = {
      {"in the session folder", true, 0, true, "Projects/session-1", true},
      {"beside it", false, 1, true, "Projects/session-1 (recovered)", true},
      {"beside an earlier one", false, 3, false, "Projects/session-1 (recovered)-3", true},
      {"waiting for the next start", false, 0, true, "capture", false},
      {"nothing", false, 0, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zividadaz::testing::TemporaryFolder home;
    const fs::path project = home / "Projects" / "session-1";
    fs::create_directories(project);
    fs::create_directories(home / "capture");
    if (c.inProject) zividadaz::testing::writePackage(project, 2);
    for (int i = 1; i <= c.recovered; ++i) {
      const fs::path folder = i == 1 ? fs::path(project.string() + " (recovered)")
                                     : fs::path(project.string() + " (recovered)-" + std::to_string(i));
      fs::create_directories(folder);
      if (i == c.recovered) zividadaz::testing::writePackage(folder, 2);
    }
    if (c.note) std::ofstream(home / "capture" / "session-1234.json") << "{}";

    const std::optional<KeptRecording> kept = KeptRecording::find(project, home / "capture");

    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(kept);
      continue;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->folder, home / c.expected);
    EXPECT_EQ(kept->isPackage, c.isPackage);
  }
}

TEST(KeptRecordingTest, FollowsTheErrorAsASentenceOfItsOwn) {
  const KeptRecording kept{"/tmp/session-1", true};
  const std::string saved = "The recording was saved in \"/tmp/session-1\".";
  struct Case {
    const char* description;
    std::string expected;
  };
  const Case cases[] = {
      {"No space left on device", "No space left on device. " + saved},
      {"The stop timed out.", "The stop timed out. " + saved},
      {"Really?  ", "Really? " + saved},
      {"", saved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(kept.appendedTo(c.description), c.expected);
  }
}

}  // namespace kept_recording_test
