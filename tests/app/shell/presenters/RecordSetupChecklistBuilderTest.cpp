// The pre-recording checklist: its steps for each combination of permissions, microphone and
// source, and when it should be shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/presenters/RecordSetupChecklistBuilder.h"

namespace zividadaz::app {
namespace record_setup_checklist_builder_test {

using Permission = RecorderAppModel::PermissionState;
using Status = RecordSetupChecklistStep::Status;
using Action = WorkflowFeedbackAction;

struct Expected {
  std::string id;
  Status status;
  std::optional<Action> action;
};

void expectSteps(const std::vector<RecordSetupChecklistStep>& steps, const std::vector<Expected>& expected) {
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].id);
    EXPECT_EQ(steps[i].id, expected[i].id);
    EXPECT_EQ(steps[i].status, expected[i].status);
    EXPECT_EQ(steps[i].action, expected[i].action);
  }
}

TEST(RecordSetupChecklistBuilderTest, ScreenGrantedWithoutMicrophoneOrSourceHasThreeSteps) {
  const auto steps = RecordSetupChecklistBuilder::build(Permission::granted, Permission::denied, false, false);
  expectSteps(steps, {{"screen", Status::complete, std::nullopt},
                      {"source", Status::pending, Action::chooseSource},
                      {"record", Status::pending, std::nullopt}});
  EXPECT_EQ(steps[0].title, "Grant screen recording access");
  EXPECT_EQ(steps[0].detail, "Zividadaz can now list displays and windows for recording.");
  EXPECT_EQ(steps[1].detail, "Pick the display or window for the next take.");
  EXPECT_EQ(steps[2].detail, "Finish the setup steps above to unlock recording.");
  EXPECT_TRUE(RecordSetupChecklistBuilder::shouldPresent(steps));
}

TEST(RecordSetupChecklistBuilderTest, UnknownAndDeniedBothCountAsNotGranted) {
  const auto steps = RecordSetupChecklistBuilder::build(Permission::denied, Permission::unknown, true, true);
  expectSteps(steps, {{"screen", Status::pending, Action::grantScreenPermission},
                      {"microphone", Status::pending, Action::grantMicrophonePermission},
                      {"source", Status::complete, std::nullopt},
                      {"record", Status::pending, std::nullopt}});
  EXPECT_EQ(steps[1].detail, "Microphone capture is armed, but permission has not been granted yet.");
  EXPECT_EQ(steps[2].detail, "A display or window is armed for the next take.");
}

TEST(RecordSetupChecklistBuilderTest, RecordIsCompleteExactlyWhenEveryOtherStepIs) {
  const Permission states[] = {Permission::unknown, Permission::granted, Permission::denied};
  for (const Permission screen : states) {
    for (const Permission microphone : states) {
      for (const bool includeMicrophone : {false, true}) {
        for (const bool hasSource : {false, true}) {
          const auto steps = RecordSetupChecklistBuilder::build(screen, microphone, includeMicrophone, hasSource);
          SCOPED_TRACE(::testing::Message() << int(screen) << int(microphone) << includeMicrophone << hasSource);
          ASSERT_EQ(steps.size(), includeMicrophone ? 4U : 3U);
          const bool othersComplete = std::all_of(steps.begin(), steps.end() - 1, [](const auto& step) {
            return step.status == Status::complete;
          });
          EXPECT_EQ(steps.back().status == Status::complete, othersComplete);
          EXPECT_EQ(RecordSetupChecklistBuilder::shouldPresent(steps), !othersComplete);
          if (othersComplete) {
            EXPECT_EQ(steps.back().detail, "Everything is ready for a new take.");
          }
        }
      }
    }
  }
}

TEST(RecordSetupChecklistBuilderTest, NoStepsNeedNoPresenting) {
  EXPECT_FALSE(RecordSetupChecklistBuilder::shouldPresent({}));
}

}  // namespace record_setup_checklist_builder_test
}  // namespace zividadaz::app
