#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/recorder/capture/TransientCaptureSourceError.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace recorder_app_model_sources_test {

using namespace zividadaz;
using namespace zividadaz::app;
using namespace std::chrono_literals;
using zividadaz::testing::displaySource;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::ScriptedCaptureSourceCatalog;
using zividadaz::testing::windowSource;
using Outcome = ScriptedCaptureSourceCatalog::Outcome;
using State = RecorderAppModel::PermissionState;

Outcome listed(std::vector<CaptureSourceOption> sources) { return {std::move(sources), nullptr}; }
Outcome transient() { return {{}, std::make_exception_ptr(TransientCaptureSourceError())}; }
Outcome failing(const std::string& message) { return {{}, std::make_exception_ptr(std::runtime_error(message))}; }

bool refresh(RecorderAppModel& model) {
  return RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) { model.refreshSources(std::move(done)); });
}

RecordingLauncherAreaSelection areaOn(const std::string& displayID) { return {displayID, "Studio", {10, 20, 640, 360}}; }

TEST(RecorderAppModelSourcesTest, TransientFailuresAreRetriedAfter250AndAFurther500Milliseconds) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<Outcome>{
      transient(), transient(), listed({displaySource(1), windowSource(2, "Editor"), windowSource(3, "Browser")})});
  auto model = fixture.makeModel();
  bool ended = false;
  model->refreshSources([&] { ended = true; });

  // Each pause runs on the scheduler's clock: the catalog is not asked again before it is over.
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.scheduler->pendingCount() == 1; }));
  EXPECT_EQ(fixture.catalog->calls, 1u);
  fixture.scheduler->advance(249ms);
  EXPECT_EQ(fixture.catalog->calls, 1u);
  fixture.scheduler->advance(1ms);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.scheduler->pendingCount() == 1; }));
  EXPECT_EQ(fixture.catalog->calls, 2u);
  fixture.scheduler->advance(499ms);
  EXPECT_EQ(fixture.catalog->calls, 2u);
  EXPECT_TRUE(model->isBusy());
  fixture.scheduler->advance(1ms);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));

  EXPECT_EQ(fixture.catalog->calls, 3u);
  EXPECT_EQ(model->statusMessage(), "Loaded 3 capture source(s).");
  EXPECT_TRUE(model->errorMessage().isNull());
  EXPECT_EQ(model->screenPermission(), State::granted);
  EXPECT_EQ(model->selectedSourceID(), "display:1");
  EXPECT_FALSE(model->isBusy());
}

TEST(RecorderAppModelSourcesTest, ThreeTransientFailuresKeepTheListedSources) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<Outcome>{listed({displaySource(1), displaySource(2)}), transient()});
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));
  model->setSelectedSourceID("display:2");

  bool ended = false;
  model->refreshSources([&] { ended = true; });
  for (int pause = 0; pause < 2; ++pause) {
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.scheduler->pendingCount() == 1; }));
    fixture.scheduler->advance(500ms);
  }
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));

  EXPECT_EQ(fixture.catalog->calls, 4u);
  EXPECT_EQ(model->availableSources().size(), 2u);
  EXPECT_EQ(model->selectedSourceID(), "display:2");
  EXPECT_EQ(model->statusMessage(), "Unable to load capture sources right now.");
  EXPECT_EQ(model->errorMessage(), "Zividadaz couldn't load capture sources right now. Retry in a moment.");
}

TEST(RecorderAppModelSourcesTest, OtherFailureClearsListAndSourceButKeepsTheArea) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<Outcome>{listed({displaySource(1)}), failing("The X11 display went away.")});
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));
  model->selectAreaCapture(areaOn("1"));

  ASSERT_TRUE(refresh(*model));

  EXPECT_EQ(fixture.catalog->calls, 2u) << "only the transient failure is retried";
  EXPECT_TRUE(model->availableSources().empty());
  EXPECT_EQ(model->selectedSourceID(), "");
  EXPECT_EQ(model->selectedAreaSelection(), areaOn("1"));
  EXPECT_EQ(model->statusMessage(), "Unable to load capture sources.");
  EXPECT_EQ(model->errorMessage(), "The X11 display went away.");
  EXPECT_FALSE(model->isBusy());
}

TEST(RecorderAppModelSourcesTest, WithoutAccessNothingIsListedAndTheTextsFollowThePermission) {
  RecorderModelFixture fixture;
  fixture.screen->access = false;
  fixture.screen->grantOnRequest = false;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<Outcome>{listed({displaySource(1)})});
  auto model = fixture.makeModel();

  ASSERT_TRUE(refresh(*model));
  EXPECT_EQ(model->screenPermission(), State::unknown);
  EXPECT_EQ(model->statusMessage(), "Grant screen recording permission to load capture sources.");
  EXPECT_EQ(model->errorMessage(),
            "Screen recording permission is required before Zividadaz can list displays and windows.");
  EXPECT_EQ(fixture.catalog->calls, 0u);

  // A refused request denies; a refresh without access then keeps the denial and its texts.
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { model->requestScreenPermission(std::move(done)); }));
  EXPECT_EQ(model->screenPermission(), State::denied);
  ASSERT_TRUE(refresh(*model));
  EXPECT_EQ(model->screenPermission(), State::denied);
  EXPECT_EQ(model->statusMessage(), "Screen recording permission denied. Log in to an X11 session to allow access.");
  EXPECT_EQ(model->errorMessage(),
            "Screen recording permission is denied. Zividadaz needs an X11 session with access to the display.");
  EXPECT_TRUE(model->availableSources().empty());
  EXPECT_TRUE(model->availableSystemAudioApplications().empty());
  EXPECT_EQ(model->selectedSourceID(), "");
}

TEST(RecorderAppModelSourcesTest, GrantedRequestListsTheSourcesAndClearsTheError) {
  RecorderModelFixture fixture;
  fixture.screen->access = false;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<Outcome>{listed({displaySource(1)})});
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));
  ASSERT_FALSE(model->errorMessage().isNull());

  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { model->requestScreenPermission(std::move(done)); }));

  EXPECT_EQ(model->screenPermission(), State::granted);
  EXPECT_EQ(model->statusMessage(), "Loaded 1 capture source(s).");
  EXPECT_TRUE(model->errorMessage().isNull());
}

TEST(RecorderAppModelSourcesTest, EmptyListingIsNoError) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));
  EXPECT_EQ(model->statusMessage(), "No capture sources are currently available.");
  EXPECT_TRUE(model->errorMessage().isNull());
  EXPECT_EQ(model->selectedSourceID(), "");
}

TEST(RecorderAppModelSourcesTest, SelectionIsReconciledWithTheListedSources) {
  struct Case {
    const char* name;
    std::string areaDisplay;  // empty: source mode
    std::string selectedID;
    std::vector<CaptureSourceOption> listing;
    RecordingLauncherCaptureMode mode;
    std::string expectedID;
    bool areaKept;
  };
  const std::vector<Case> cases{
      {"listed id stays", "", "display:2", {displaySource(1), displaySource(2)}, RecordingLauncherCaptureMode::source,
       "display:2", false},
      {"gone id: first source, a window too", "", "display:9", {windowSource(5, "Editor"), displaySource(1)},
       RecordingLauncherCaptureMode::source, "window:5", false},
      {"area on a listed display: untouched, whatever the id", "3", "display:9", {displaySource(1), displaySource(3)},
       RecordingLauncherCaptureMode::area, "display:9", true},
      {"area on a gone display: dropped", "7", "", {displaySource(1), displaySource(2)},
       RecordingLauncherCaptureMode::source, "display:1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecorderModelFixture fixture;
    fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<Outcome>{listed(c.listing)});
    auto model = fixture.makeModel();
    model->setSelectedSourceID(QString::fromStdString(c.selectedID));
    if (!c.areaDisplay.empty()) model->selectAreaCapture(areaOn(c.areaDisplay));

    ASSERT_TRUE(refresh(*model));

    EXPECT_EQ(model->selectedCaptureMode(), c.mode);
    EXPECT_EQ(model->selectedSourceID().toStdString(), c.expectedID);
    EXPECT_EQ(model->selectedAreaSelection().has_value(), c.areaKept);
  }
}

TEST(RecorderAppModelSourcesTest, ApplicationsAreTheWindowOwnersOnceEachInNameOrder) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<Outcome>{listed(
      {displaySource(1), windowSource(2, "Beta", "org.beta"), windowSource(3, "alpha"), windowSource(4, "Beta", "org.beta"),
       windowSource(5, "Beta", "org.beta.nightly"), windowSource(6, "")})});
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));

  const std::vector<RecordingLauncherSelectableApplication> expected{
      {"alpha", std::nullopt}, {"Beta", "org.beta"}, {"Beta", "org.beta.nightly"}};
  EXPECT_EQ(model->availableSystemAudioApplications(), expected);
}

// Windows that come and go are listed again without a word: no status, busy flag or error; the
// exclusions the user ticked stay with their applications, and a failed listing keeps the list.
TEST(RecorderAppModelSourcesTest, RelistingFollowsTheWindowsSilentlyAndKeepsTheExclusions) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<Outcome>{listed({displaySource(1), windowSource(2, "Beta", "org.beta")})});
  auto model = fixture.makeModel();
  ASSERT_TRUE(refresh(*model));
  model->setSystemAudioExclusion("org.beta", true);
  const QString status = model->statusMessage();
  int busyChanges = 0;
  QObject::connect(model.get(), &RecorderAppModel::isBusyChanged, [&] { ++busyChanges; });

  fixture.catalog->answerFromNowOn(
      listed({displaySource(1), windowSource(3, "Gamma", "org.gamma"), windowSource(2, "Beta", "org.beta")}));
  model->relistSources();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return model->availableSystemAudioApplications().size() == 2; }));
  const std::vector<RecordingLauncherSelectableApplication> both{{"Beta", "org.beta"}, {"Gamma", "org.gamma"}};
  EXPECT_EQ(model->availableSystemAudioApplications(), both);
  EXPECT_EQ(model->excludedSystemAudioBundleIDs(), QStringList{QStringLiteral("org.beta")});
  EXPECT_EQ(model->statusMessage(), status);
  EXPECT_TRUE(model->errorMessage().isEmpty());
  EXPECT_EQ(busyChanges, 0);

  // A listing that fails keeps what was listed, silently too.
  fixture.catalog->answerFromNowOn(failing("the server went away"));
  model->relistSources();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.catalog->calls == 1; }));
  QTest::qWait(20);
  EXPECT_EQ(model->availableSystemAudioApplications(), both);
  EXPECT_EQ(model->availableSources().size(), 3u);
  EXPECT_TRUE(model->errorMessage().isEmpty());

  // The window closes: its application leaves the list, the ticked one stays ticked.
  fixture.catalog->answerFromNowOn(listed({displaySource(1), windowSource(2, "Beta", "org.beta")}));
  model->relistSources();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return model->availableSystemAudioApplications().size() == 1; }));
  EXPECT_EQ(model->excludedSystemAudioBundleIDs(), QStringList{QStringLiteral("org.beta")});
  EXPECT_EQ(model->statusMessage(), status);
}

TEST(RecorderAppModelSourcesTest, MicrophoneRequestSetsStateAndStatus) {
  for (const bool granted : {true, false}) {
    RecorderModelFixture fixture;
    fixture.microphone = std::make_shared<zividadaz::testing::FakePermission>(granted);
    auto model = fixture.makeModel();
    ASSERT_TRUE(RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { model->requestMicrophonePermission(std::move(done)); }));
    EXPECT_EQ(model->microphonePermission(), granted ? State::granted : State::denied);
    EXPECT_EQ(model->statusMessage(), granted ? "Microphone permission granted." : "Microphone permission denied.");
    EXPECT_TRUE(model->errorMessage().isNull());
  }
}

TEST(RecorderAppModelSourcesTest, SettingsPanesDoNotExistSoTheStatusSaysWhatToDo) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  model->openScreenRecordingSettings();
  EXPECT_EQ(model->statusMessage(), "Zividadaz records the screen through X11: log in to an X11 session.");
  model->openMicrophoneSettings();
  EXPECT_EQ(model->statusMessage(), "Check that PulseAudio or PipeWire runs and a microphone is connected.");
  EXPECT_EQ(model->screenPermission(), State::unknown);
  EXPECT_EQ(model->microphonePermission(), State::unknown);
}

}  // namespace recorder_app_model_sources_test
