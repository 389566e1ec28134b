// The recovery copy of a workspace's unsaved edits: written soon after each change off the main
// thread, removed once the edits are saved (or stepped back to the saved ones) and when the
// workspace ends cleanly, restored by the next open.
#include "app/editor/session/EditsRecoveryKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/project/EditsRecoveryFile.h"
#include "engine/support/storage/Files.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace edits_recovery_keeper_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::WorkspaceFixture;

struct Fixture {
  WorkspaceFixture workspace;
  std::unique_ptr<EditorWorkspaceModel> model = workspace.open();
  EditsRecoveryFile recovery{model->sessionModel().package()};

  void moveCrop(double x) {
    model->setCropRegion(CropRegion::make({x, 0, 0.5, 0.5}));
  }
  std::optional<double> copiedCropX() const {
    const std::optional<EditsDocument> copy = recovery.read();
    return copy ? std::optional<double>(copy->timeline.cropTrack.region.x) : std::nullopt;
  }
  // The copy's state is reached on the keeper's thread: waited for, not assumed.
  bool copyHolds(std::optional<double> x) const {
    return WorkspaceFixture::waitUntil([&] {
      try {
        return copiedCropX() == x;
      } catch (const std::exception&) {
        return false;  // caught between two writes of the test's own
      }
    });
  }
};

TEST(EditsRecoveryKeeperTest, EachChangeReachesTheCopySoonAndASaveRemovesIt) {
  Fixture fixture;
  EXPECT_FALSE(fixture.model->hasUnsavedEdits());
  fixture.moveCrop(0.1);
  fixture.moveCrop(0.2);
  EXPECT_TRUE(fixture.model->hasUnsavedEdits());
  EXPECT_TRUE(fixture.copyHolds(0.2));
  fixture.moveCrop(0.3);
  EXPECT_TRUE(fixture.copyHolds(0.3));

  fixture.model->markEditsSaved(fixture.model->sessionModel().edits());
  EXPECT_FALSE(fixture.model->hasUnsavedEdits());
  EXPECT_TRUE(fixture.copyHolds(std::nullopt));

  // Changes after the save are unsaved again, and so kept again.
  fixture.moveCrop(0.4);
  EXPECT_TRUE(fixture.copyHolds(0.4));
  // Stepping back to the saved edits leaves nothing to recover.
  fixture.model->undo();
  EXPECT_FALSE(fixture.model->hasUnsavedEdits());
  EXPECT_TRUE(fixture.copyHolds(std::nullopt));
}

TEST(EditsRecoveryKeeperTest, ASaveOfOlderEditsKeepsTheChangesMadeSince) {
  Fixture fixture;
  fixture.moveCrop(0.1);
  const EditsDocument written = fixture.model->sessionModel().edits();
  fixture.moveCrop(0.2);  // while the save was on its way
  fixture.model->markEditsSaved(written);
  EXPECT_TRUE(fixture.model->hasUnsavedEdits());
  EXPECT_TRUE(fixture.copyHolds(0.2));
}

TEST(EditsRecoveryKeeperTest, ACleanEndRemovesTheCopy) {
  Fixture fixture;
  fixture.moveCrop(0.2);
  ASSERT_TRUE(fixture.copyHolds(0.2));
  fixture.moveCrop(0.3);  // not yet written when the workspace goes
  fixture.model.reset();
  EXPECT_FALSE(fs::exists(fixture.recovery.location()));
}

TEST(EditsRecoveryKeeperTest, RestoreBringsBackTheCopyAsUnsavedEditsAndNeverWritesTheEditsDocument) {
  WorkspaceFixture workspace;
  PreparedEditorWorkspace prepared = workspace.prepare();
  ObservableEditorSession& session = *prepared.session;
  const EditsDocument saved = session.edits();
  EditsDocument unsaved = saved;
  unsaved.timeline.cropTrack.region = CropRegion::make({0.35, 0, 0.5, 0.5});
  const EditsRecoveryFile recovery(session.package());
  const fs::path editsFile = session.package().editsURL();

  struct Case {
    const char* name;
    std::optional<std::string> copy;  // none: no copy
    bool restores;
    bool copyStays;
  };
  const std::string unsavedText = ProjectPackage::encodeDocument(unsaved);
  const std::vector<Case> cases{
      {"no copy", std::nullopt, false, false},
      {"a copy of the saved edits (a save's removal failed)", ProjectPackage::encodeDocument(saved), false, false},
      {"a damaged copy", unsavedText.substr(0, unsavedText.size() / 2), false, true},
      {"a copy of unsaved edits", unsavedText, true, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    session.setEdits(saved);
    fs::remove(recovery.location());
    if (row.copy) ::zividadaz::testing::writeText(recovery.location(), *row.copy);

    ::testing::internal::CaptureStderr();
    const std::optional<EditsDocument> restored = EditsRecoveryKeeper::restore(session);
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(restored.has_value(), row.restores);
    EXPECT_EQ(session.edits(), row.restores ? unsaved : saved);
    if (restored) {
      EXPECT_EQ(*restored, saved);
    }
    EXPECT_EQ(fs::exists(recovery.location()), row.copyStays);
    // The damaged copy is said, once; nothing else is.
    EXPECT_EQ(log.find("EditsRecoveryKeeper") != std::string::npos, row.name == cases[2].name) << log;
    EXPECT_FALSE(fs::exists(editsFile));
  }

  // The workspace built from a restored session counts it unsaved, and says it was restored.
  prepared.savedEdits = saved;
  EditorWorkspaceModel model(std::move(prepared));
  EXPECT_TRUE(model.restoredUnsavedEdits());
  EXPECT_TRUE(model.hasUnsavedEdits());
  EXPECT_DOUBLE_EQ(model.cropRegion().x, 0.35);
  model.markEditsSaved(model.sessionModel().edits());
  EXPECT_FALSE(model.restoredUnsavedEdits());
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !fs::exists(recovery.location()); }));
}

}  // namespace edits_recovery_keeper_test
}  // namespace zividadaz::app
