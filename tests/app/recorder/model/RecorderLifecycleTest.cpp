#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderLifecycle.h"
#include "engine/support/storage/JsonErrors.h"

namespace recorder_lifecycle_test {

using namespace zividadaz;
using namespace zividadaz::app;
using State = RecorderLifecycleState;

struct LifecycleFixture {
  std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year(2025) / 1 / 31};
  std::vector<std::string> notifications;
  RecorderLifecycle lifecycle{[this] { return now; },
                              {[this] { notifications.push_back("state:" + std::string(rawValue(lifecycle.state()))); },
                               [this] { notifications.push_back("log:" + std::to_string(lifecycle.transitions().size())); },
                               [this] { notifications.push_back("error"); }}};
};

TEST(RecorderLifecycleTest, StartsHomeIdleWithAnEmptyLogAndNoError) {
  LifecycleFixture fixture;
  EXPECT_EQ(fixture.lifecycle.state(), State::homeIdle);
  EXPECT_TRUE(fixture.lifecycle.transitions().empty());
  EXPECT_FALSE(fixture.lifecycle.error());
}

TEST(RecorderLifecycleTest, MoveToTheCurrentStateIsLoggedOnlyWithAllowNoop) {
  LifecycleFixture fixture;
  fixture.lifecycle.transition(State::editorReady, "capture_finalize_succeeded");
  fixture.notifications.clear();

  fixture.lifecycle.transition(State::editorReady, "project_opened");
  EXPECT_EQ(fixture.lifecycle.transitions().size(), 1u);
  EXPECT_TRUE(fixture.notifications.empty());

  fixture.lifecycle.transition(State::editorReady, "project_opened", "detail", true);
  ASSERT_EQ(fixture.lifecycle.transitions().size(), 2u);
  const RecorderLifecycleTransition& last = fixture.lifecycle.transitions().back();
  EXPECT_EQ(last.fromState, State::editorReady);
  EXPECT_EQ(last.toState, State::editorReady);
  EXPECT_EQ(last.event, "project_opened");
  EXPECT_EQ(last.detail, "detail");
  EXPECT_EQ(last.ts, fixture.now);
  // The state is announced before the log changes.
  EXPECT_EQ(fixture.notifications, (std::vector<std::string>{"state:S6_EDITOR_READY", "log:2"}));
}

TEST(RecorderLifecycleTest, LogKeepsTheNewest500Moves) {
  for (const int moves : {501, 600}) {
    SCOPED_TRACE(moves);
    LifecycleFixture fixture;
    for (int i = 0; i < moves; ++i) {
      fixture.lifecycle.transition(State::homeIdle, "move-" + std::to_string(i), std::nullopt, true);
    }
    ASSERT_EQ(fixture.lifecycle.transitions().size(), 500u);
    EXPECT_EQ(fixture.lifecycle.transitions().front().event, "move-" + std::to_string(moves - 500));
    EXPECT_EQ(fixture.lifecycle.transitions().back().event, "move-" + std::to_string(moves - 1));
  }
}

TEST(RecorderLifecycleTest, RecoverableThenBlockingErrorReplacesTheContextAndLogsBoth) {
  LifecycleFixture fixture;
  fixture.lifecycle.transition(State::recordingActive, "capture_streams_opened");
  fixture.lifecycle.raiseRecoverableError(RecorderLifecycleErrorID::errSystemWillSleep, "The system went to sleep.",
                                          State::homeIdle);

  ASSERT_TRUE(fixture.lifecycle.error());
  EXPECT_EQ(*fixture.lifecycle.error(),
            (RecorderLifecycleErrorContext{RecorderLifecycleErrorID::errSystemWillSleep,
                                           RecorderLifecycleErrorSeverity::recoverable, "The system went to sleep.",
                                           State::recordingActive, State::homeIdle, fixture.now}));
  EXPECT_EQ(fixture.lifecycle.state(), State::errorRecoverable);
  EXPECT_EQ(fixture.lifecycle.transitions().back().event, "error_recoverable:ERR_SYSTEM_WILL_SLEEP");
  EXPECT_EQ(fixture.lifecycle.transitions().back().detail, "The system went to sleep.");

  fixture.lifecycle.raiseBlockingError(RecorderLifecycleErrorID::errCaptureFinalizeFailed, "Stop failed.");
  EXPECT_EQ(fixture.lifecycle.error()->severity, RecorderLifecycleErrorSeverity::blocking);
  EXPECT_EQ(fixture.lifecycle.error()->sourceState, State::errorRecoverable);
  EXPECT_FALSE(fixture.lifecycle.error()->returnState);
  const RecorderLifecycleTransition& last = fixture.lifecycle.transitions().back();
  EXPECT_EQ(last.event, "error_blocking:ERR_CAPTURE_FINALIZE_FAILED");
  EXPECT_EQ(last.fromState, State::errorRecoverable);
  EXPECT_EQ(last.toState, State::errorBlocking);

  // A second error of the same severity is logged as well.
  fixture.lifecycle.raiseBlockingError(RecorderLifecycleErrorID::errDiskSpaceLow, "Disk full.");
  EXPECT_EQ(fixture.lifecycle.transitions().size(), 4u);
  EXPECT_EQ(fixture.lifecycle.error()->id, RecorderLifecycleErrorID::errDiskSpaceLow);
}

TEST(RecorderLifecycleTest, RawValuesReadBackAndUnknownOnesDoNot) {
  for (const State state : allCases<State>()) {
    EXPECT_EQ(fromRaw<State>(rawValue(state)), state);
  }
  EXPECT_EQ(rawValue(State::exportDone), "S10_EXPORT_DONE");
  EXPECT_FALSE(fromRaw<State>("S13_UNKNOWN"));
  EXPECT_FALSE(fromRaw<RecorderLifecycleErrorID>("ERR_NOPE"));
  EXPECT_FALSE(fromRaw<RecorderLifecycleErrorSeverity>("fatal"));

  const Json json = Json::parse(R"({"id": "00000000-0000-0000-0000-000000000001", "fromState": "S0_HOME_IDLE",
      "event": "x", "toState": "S99", "ts": "2025-01-31T00:00:00Z"})");
  EXPECT_THROW(RecorderLifecycleTransition::fromJson(JsonNode(json)), JsonDecodeError);
}

TEST(RecorderLifecycleTest, AbsentDetailAndReturnStateAreLeftOutOfTheJson) {
  LifecycleFixture fixture;
  fixture.lifecycle.transition(State::setupEditing, "recording_start_blocked_no_source");
  fixture.lifecycle.raiseBlockingError(RecorderLifecycleErrorID::errPermissionDeniedAtStart, "Denied.");

  const Json transition = fixture.lifecycle.transitions().front();
  const Json error = *fixture.lifecycle.error();
  EXPECT_FALSE(transition.contains("detail"));
  EXPECT_FALSE(error.contains("returnState"));
  EXPECT_EQ(error["severity"], "blocking");
  EXPECT_EQ(RecorderLifecycleTransition::fromJson(JsonNode(transition)), fixture.lifecycle.transitions().front());
  EXPECT_EQ(RecorderLifecycleErrorContext::fromJson(JsonNode(error)), *fixture.lifecycle.error());
}

}  // namespace recorder_lifecycle_test
