// The recording launcher as drawn in the main window over a recorder model of fakes: clicks and
// typing reach its view model, a dragged area moves the focus to the preset name, a countdown
// disables the capture setup but not the notes, and a narrow launcher stacks its chips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/design/accessibility/MotionPreference.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace recording_launcher_view_test {

using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using app::testing::findDescendant;
using app::testing::waitFor;

class RecordingLauncherViewTest : public ::testing::Test {
 protected:
  void SetUp() override { MotionPreference::shared().setReduceMotion(true); }
  void TearDown() override { MotionPreference::shared().setReduceMotion(false); }

  bool open() {
    if (!rig.start()) return false;
    shown = std::make_unique<RecorderRootWindow>(rig);
    if (!shown->window) {
      ADD_FAILURE() << shown->errors.toStdString();
      return false;
    }
    // Tall enough for the whole deck, so every launcher control is on screen.
    shown->window->resize(1080, 1400);
    shown->window->show();
    if (!QTest::qWaitForWindowExposed(shown->window.get())) return false;
    settle();
    return true;
  }

  QQuickWindow& window() { return *shown->window; }

  QQuickItem* item(const QString& objectName) { return shown->item(objectName); }
  QQuickItem* item(const char* objectName) { return item(QString::fromLatin1(objectName)); }
  void settle() { rig.settle(); }
  void click(const char* objectName) { shown->click(QString::fromLatin1(objectName)); }

  RecorderRootRig rig;
  std::unique_ptr<RecorderRootWindow> shown;
};

TEST_F(RecordingLauncherViewTest, ClicksReachTheModelAndADraggedAreaFocusesThePresetName) {
  ASSERT_TRUE(open());
  EXPECT_EQ(item("launcherSourceRow")->property("label").toMap().value("title").toString(),
            QStringLiteral("Display 1"));

  click("launcherSourceRow");
  EXPECT_TRUE(rig.view->isSourcePickerPresented());
  rig.view->dismissSourcePicker();
  settle();

  click("launcherAreaMode");
  EXPECT_EQ(rig.model().selectedCaptureMode(), RecordingLauncherCaptureMode::area);
  EXPECT_FALSE(item("launcherSourceRow")->isVisible());
  EXPECT_TRUE(item("launcherAreaPanel")->isVisible());
  EXPECT_EQ(item("launcherDisplayMenu")->property("label").toMap().value("title").toString(),
            QStringLiteral("Display 1"));
  EXPECT_FALSE(item("launcherUseFullSource")->isVisible());

  // The menu arms an area at once; this display has no bounds, so it is 1280 x 720 at the origin.
  click("launcherDisplayMenu");
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* entry = findDescendant(window().contentItem(), QStringLiteral("launcherDisplayItem:display:1"));
    return entry != nullptr && entry->isVisible() && entry->height() > 0;
  }));
  click("launcherDisplayItem:display:1");
  ASSERT_TRUE(rig.model().selectedAreaSelection());
  EXPECT_EQ(*rig.model().selectedAreaSelection(),
            (RecordingLauncherAreaSelection{"1", "Display 1", Rect2D{0, 0, 1280, 720}}));
  EXPECT_TRUE(waitFor([&] {
    QQuickItem* entry = findDescendant(window().contentItem(), QStringLiteral("launcherDisplayItem:display:1"));
    return entry == nullptr || !entry->isVisible();
  }));
  rig.model().clearAreaCapture();
  rig.model().setSelectedCaptureMode(RecordingLauncherCaptureMode::area);
  settle();

  ASSERT_TRUE(app::testing::activateWindow(&window()));
  click("launcherSelectArea");
  ASSERT_EQ(rig.area.requestedDisplays, std::vector<std::string>{"display:1"});
  rig.area.finish(std::nullopt);
  settle();
  EXPECT_FALSE(item("launcherPresetField")->hasActiveFocus());

  click("launcherSelectArea");
  rig.area.finish(RecordingLauncherAreaSelection{"1", "Display 1", Rect2D{0, 0, 800, 600}});
  settle();
  EXPECT_TRUE(item("launcherPresetField")->hasActiveFocus());
  EXPECT_EQ(item("launcherSelectArea")->property("title").toString(), QStringLiteral("Reselect Area"));
  EXPECT_TRUE(item("launcherUseFullSource")->isVisible());

  click("launcherUseFullSource");
  EXPECT_FALSE(rig.model().selectedAreaSelection());
  EXPECT_TRUE(item("launcherSourceRow")->isVisible());

  const bool microphone = rig.model().includeMicrophone();
  click("launcherMicrophoneChip");
  EXPECT_EQ(rig.model().includeMicrophone(), !microphone);
}

TEST_F(RecordingLauncherViewTest, TypedNameIsSavedAsAPresetChip) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app::testing::activateWindow(&window()));
  EXPECT_FALSE(item("launcherPresetChips")->isVisible());
  EXPECT_FALSE(item("launcherSavePreset")->isEnabled());

  click("launcherPresetField");
  app::testing::typeText(&window(), QStringLiteral("   "));
  settle();
  EXPECT_FALSE(item("launcherSavePreset")->isEnabled());
  app::testing::typeText(&window(), QStringLiteral("Demo"));
  settle();
  ASSERT_TRUE(item("launcherSavePreset")->isEnabled());

  click("launcherSavePreset");
  ASSERT_EQ(rig.model().recordingLauncherPresets().size(), 1U);
  EXPECT_EQ(rig.model().recordingLauncherPresets()[0].name, "Demo");
  EXPECT_EQ(item("launcherPresetField")->property("text").toString(), QString());
  EXPECT_TRUE(item("launcherPresetChips")->isVisible());
  EXPECT_EQ(item("launcherPresetCard")->property("card").toMap().value("secondLine").toString(),
            QStringLiteral("Source preset"));
}

TEST_F(RecordingLauncherViewTest, CountdownDisablesTheCaptureSetupButNotTheNotes) {
  ASSERT_TRUE(open());
  rig.view->setPresetDraftName(QStringLiteral("Demo"));
  rig.view->launcher()->savePreset();
  rig.view->setPresetDraftName(QStringLiteral("Other"));
  ASSERT_TRUE(rig.road.arm());
  settle();

  for (const char* name : {"launcherSourceMode", "launcherAreaMode", "launcherSourceRow", "launcherPresetField",
                           "launcherSavePreset", "launcherMicrophoneChip", "launcherCameraChip",
                           "launcherSystemAudioChip"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(item(name)->isEnabled());
  }
  for (const char* name : {"launcherPresetCard", "launcherTeleprompterSwitch", "launcherNotesEditor"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(item(name)->isEnabled());
  }

  click("launcherTeleprompterSwitch");
  EXPECT_TRUE(rig.model().showsTeleprompter());
  click("launcherPresetCard");
  EXPECT_EQ(rig.model().statusMessage(), QStringLiteral("Preset armed: Demo"));
}

TEST_F(RecordingLauncherViewTest, NarrowLauncherStacksTheChips) {
  ASSERT_TRUE(open());
  ASSERT_NE(findDescendant(window().contentItem(), QStringLiteral("launcherChipsRow")), nullptr);
  const qreal rowY = item("launcherMicrophoneChip")->y();
  EXPECT_EQ(item("launcherCameraChip")->y(), rowY);

  window().setWidth(360);
  settle();
  ASSERT_TRUE(waitFor([&] {
    return findDescendant(window().contentItem(), QStringLiteral("launcherChipsColumn")) != nullptr;
  }));
  settle();
  EXPECT_GT(item("launcherCameraChip")->y(), item("launcherMicrophoneChip")->y());
  EXPECT_GT(item("launcherSystemAudioChip")->y(), item("launcherCameraChip")->y());
}

}  // namespace recording_launcher_view_test
}  // namespace zividadaz::app
