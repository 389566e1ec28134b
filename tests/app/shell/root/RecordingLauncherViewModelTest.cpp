// The launcher's view model over a recorder model of fakes with two displays side by side and
// one window: the mode buttons, the display menu moving an armed area onto the picked display,
// the drag overlay's answers (also one arriving after the launcher is gone), saving presets and
// what still responds while a countdown runs.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/RecordingLauncherViewModel.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace recording_launcher_view_model_test {

using ::zividadaz::testing::displaySource;
using ::zividadaz::testing::ScriptedCaptureSourceCatalog;
using ::zividadaz::testing::windowSource;
using Mode = RecordingLauncherCaptureMode;

// Display 1 at (0, 0, 1920, 1080), display 2 at (1920, 0, 1280, 1024), a window of "Notes".
std::vector<CaptureSourceOption> twoDisplays() {
  CaptureSourceOption first = displaySource(1);
  first.captureBounds = Rect2D{0, 0, 1920, 1080};
  CaptureSourceOption second = displaySource(2);
  second.captureBounds = Rect2D{1920, 0, 1280, 1024};
  CaptureSourceOption notes = windowSource(7, "Notes", "org.notes");
  notes.subtitle = "Notes";
  return {first, second, notes};
}

class RecordingLauncherViewModelTest : public ::testing::Test {
 protected:
  bool start(std::vector<CaptureSourceOption> sources = twoDisplays()) {
    rig.road.fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
        std::vector<ScriptedCaptureSourceCatalog::Outcome>{{std::move(sources), nullptr}});
    return rig.start();
  }
  RecordingLauncherViewModel& launcher() { return *rig.view->launcher(); }
  RecorderAppModel& model() { return rig.model(); }

  ::zividadaz::testing::RecorderRootRig rig;
};

TEST_F(RecordingLauncherViewModelTest, SourceButtonSelectsTheFirstSourceOnlyWhenNoneIsSelected) {
  ASSERT_TRUE(start());
  model().setSelectedSourceID(QString());
  launcher().selectMode(static_cast<int>(Mode::area));
  EXPECT_EQ(model().selectedCaptureMode(), Mode::area);
  EXPECT_EQ(model().selectedSourceID(), QString());

  launcher().selectMode(static_cast<int>(Mode::source));
  EXPECT_EQ(model().selectedCaptureMode(), Mode::source);
  EXPECT_EQ(model().selectedSourceID(), QStringLiteral("display:1"));

  model().setSelectedSourceID(QStringLiteral("window:7"));
  launcher().selectMode(static_cast<int>(Mode::area));
  launcher().selectMode(static_cast<int>(Mode::source));
  EXPECT_EQ(model().selectedSourceID(), QStringLiteral("window:7"));
}

TEST_F(RecordingLauncherViewModelTest, SourceButtonWithNoSourcesLeavesTheIdEmpty) {
  ASSERT_TRUE(start({}));
  launcher().selectMode(static_cast<int>(Mode::area));
  launcher().selectMode(static_cast<int>(Mode::source));
  EXPECT_EQ(model().selectedSourceID(), QString());
  launcher().refresh();
  EXPECT_EQ(launcher().sourceRow().value(QStringLiteral("subtitle")).toString(), QStringLiteral("No sources available"));
}

TEST_F(RecordingLauncherViewModelTest, AreaModeKeepsTheSourceAndTheMenuMovesTheAreaOntoThePickedDisplay) {
  ASSERT_TRUE(start());
  model().setSelectedSourceID(QStringLiteral("display:2"));
  launcher().selectMode(static_cast<int>(Mode::area));
  launcher().refresh();
  EXPECT_EQ(model().selectedSourceID(), QStringLiteral("display:2"));
  EXPECT_FALSE(model().selectedAreaSelection());
  EXPECT_EQ(launcher().displayMenu().value(QStringLiteral("title")).toString(), QStringLiteral("Display 2"));

  launcher().pickAreaDisplay(QStringLiteral("display:1"));
  ASSERT_TRUE(model().selectedAreaSelection());
  EXPECT_EQ(model().selectedAreaSelection()->rect, (Rect2D{0, 0, 1920, 1080}));

  model().selectAreaCapture(RecordingLauncherAreaSelection{"1", "Display 1", Rect2D{1700, 900, 400, 300}});
  launcher().refresh();
  launcher().pickAreaDisplay(QStringLiteral("display:2"));
  ASSERT_TRUE(model().selectedAreaSelection());
  EXPECT_EQ(*model().selectedAreaSelection(),
            (RecordingLauncherAreaSelection{"2", "Display 2", Rect2D{2800, 724, 400, 300}}));
  EXPECT_EQ(model().statusMessage(), QStringLiteral("Area capture armed: 400 x 300"));

  launcher().useFullSource();
  EXPECT_FALSE(model().selectedAreaSelection());
  EXPECT_EQ(model().selectedCaptureMode(), Mode::source);
}

TEST_F(RecordingLauncherViewModelTest, DraggedAreaIsArmedAndTakesTheFocusACancelledDragChangesNothing) {
  ASSERT_TRUE(start());
  model().setSelectedSourceID(QStringLiteral("display:2"));
  launcher().selectMode(static_cast<int>(Mode::area));
  launcher().refresh();
  QSignalSpy focus(&launcher(), &RecordingLauncherViewModel::presetFieldFocusRequested);
  const QString status = model().statusMessage();

  launcher().selectAreaCapture();
  EXPECT_EQ(rig.area.requestedDisplays, std::vector<std::string>{"display:2"});
  rig.area.finish(std::nullopt);
  EXPECT_FALSE(model().selectedAreaSelection());
  EXPECT_EQ(model().selectedCaptureMode(), Mode::area);
  EXPECT_EQ(model().statusMessage(), status);
  EXPECT_EQ(focus.count(), 0);

  const RecordingLauncherAreaSelection dragged{"2", "Display 2", Rect2D{2000, 50, 640, 360}};
  launcher().selectAreaCapture();
  rig.area.finish(dragged);
  EXPECT_EQ(model().selectedAreaSelection(), dragged);
  EXPECT_EQ(focus.count(), 1);
}

TEST_F(RecordingLauncherViewModelTest, ArmedDisplayGoneDisablesReselect) {
  ASSERT_TRUE(start());
  model().selectAreaCapture(RecordingLauncherAreaSelection{"9", "Gone", Rect2D{0, 0, 640, 480}});
  launcher().refresh();
  EXPECT_EQ(launcher().selectAreaTitle(), QStringLiteral("Reselect Area"));
  EXPECT_FALSE(launcher().selectAreaEnabled());
  launcher().selectAreaCapture();
  EXPECT_TRUE(rig.area.requestedDisplays.empty());
}

TEST_F(RecordingLauncherViewModelTest, DragEndingAfterTheLauncherIsGoneStillArmsTheArea) {
  ASSERT_TRUE(start());
  std::unique_ptr<RecorderRootViewModel> second = rig.makeView();
  second->launcher()->selectAreaCapture();
  ASSERT_EQ(rig.area.requestedDisplays.size(), 1U);
  second.reset();

  const RecordingLauncherAreaSelection dragged{"1", "Display 1", Rect2D{10, 10, 320, 200}};
  rig.area.finish(dragged);
  EXPECT_EQ(model().selectedAreaSelection(), dragged);
}

TEST_F(RecordingLauncherViewModelTest, SavingEmptiesTheFieldAndANameInOtherCaseUpdatesThatPreset) {
  ASSERT_TRUE(start());
  rig.view->setPresetDraftName(QStringLiteral("   "));
  launcher().refresh();
  EXPECT_FALSE(launcher().savePresetEnabled());
  launcher().savePreset();
  EXPECT_TRUE(model().recordingLauncherPresets().empty());
  EXPECT_EQ(rig.view->presetDraftName(), QStringLiteral("   "));

  rig.view->setPresetDraftName(QStringLiteral("Demo"));
  launcher().refresh();
  EXPECT_TRUE(launcher().savePresetEnabled());
  launcher().savePreset();
  EXPECT_EQ(rig.view->presetDraftName(), QString());
  ASSERT_EQ(model().recordingLauncherPresets().size(), 1U);

  model().setIncludeCamera(true);
  rig.view->setPresetDraftName(QStringLiteral("DEMO"));
  launcher().savePreset();
  ASSERT_EQ(model().recordingLauncherPresets().size(), 1U);
  EXPECT_EQ(model().recordingLauncherPresets()[0].name, "Demo");
  EXPECT_TRUE(model().recordingLauncherPresets()[0].setup.includeCamera);
}

TEST_F(RecordingLauncherViewModelTest, CountdownLocksTheSetupWhileTheRestStillResponds) {
  ASSERT_TRUE(start());
  rig.view->setPresetDraftName(QStringLiteral("Demo"));
  launcher().savePreset();
  const std::string presetID = model().recordingLauncherPresets()[0].id.toString();
  model().recordSuccessfulLauncherStart(twoDisplays()[1]);
  rig.view->setPresetDraftName(QStringLiteral("Other"));
  ASSERT_TRUE(rig.road.arm());
  ASSERT_TRUE(model().countdownRemainingSeconds());
  model().setIncludeCamera(true);
  launcher().refresh();

  EXPECT_EQ(launcher().enabled(), LauncherEnablement{});
  const bool microphone = model().includeMicrophone();
  launcher().toggleCaptureOption(RecordingLauncherViewModel::Microphone);
  launcher().selectMode(static_cast<int>(Mode::area));
  launcher().toggleSourcePicker();
  launcher().savePreset();
  EXPECT_EQ(model().includeMicrophone(), microphone);
  EXPECT_EQ(model().selectedCaptureMode(), Mode::source);
  EXPECT_FALSE(rig.view->isSourcePickerPresented());
  EXPECT_EQ(model().recordingLauncherPresets().size(), 1U);

  launcher().applyPreset(QString::fromStdString(presetID));
  EXPECT_FALSE(model().includeCamera());
  launcher().applyRecentTarget(QStringLiteral("display:2"));
  EXPECT_EQ(model().selectedSourceID(), QStringLiteral("display:2"));
  launcher().setExclusion(QStringLiteral("org.notes"), true);
  EXPECT_EQ(model().excludedSystemAudioBundleIDs(), QStringList{QStringLiteral("org.notes")});
  launcher().setSpeakerNotes(QStringLiteral("Say hello"));
  launcher().setShowsTeleprompter(true);
  EXPECT_EQ(model().speakerNotes(), QStringLiteral("Say hello"));
  EXPECT_TRUE(model().showsTeleprompter());
}

TEST_F(RecordingLauncherViewModelTest, ExclusionCheckboxesAddOnceAndRemove) {
  std::vector<CaptureSourceOption> sources = twoDisplays();
  sources.push_back(windowSource(8, "Tool"));
  ASSERT_TRUE(start(sources));
  launcher().setExclusion(QStringLiteral("org.notes"), true);
  launcher().setExclusion(QStringLiteral("org.notes"), true);
  EXPECT_EQ(model().excludedSystemAudioBundleIDs(), QStringList{QStringLiteral("org.notes")});
  launcher().setExclusion(QStringLiteral("app:Tool"), true);
  EXPECT_EQ(model().excludedSystemAudioBundleIDs(), QStringList{QStringLiteral("org.notes")});
  launcher().setExclusion(QStringLiteral("org.notes"), false);
  EXPECT_TRUE(model().excludedSystemAudioBundleIDs().isEmpty());
}

}  // namespace recording_launcher_view_model_test
}  // namespace zividadaz::app
