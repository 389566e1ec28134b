// The recording launcher as drawn in the main window over a recorder model of fakes: clicks and
// typing reach its view model, a dragged area moves the focus to the preset name, a countdown
// disables the capture setup but not the notes, and a narrow launcher stacks its chips.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/design/accessibility/MotionPreference.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace recording_launcher_view_test {

using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using app::testing::findDescendant;
using app::testing::waitFor;
using ::zividadaz::testing::displaySource;
using ::zividadaz::testing::ScriptedCaptureSourceCatalog;
using ::zividadaz::testing::windowSource;

class RecordingLauncherViewTest : public ::testing::Test {
 protected:
  void SetUp() override { MotionPreference::shared().setReduceMotion(true); }
  void TearDown() override {
    MotionPreference::shared().setReduceMotion(false);
    RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  }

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
    QQuickItem* entry = findDescendant(window().contentItem(), QStringLiteral("menuEntry display:1"));
    return entry != nullptr && entry->isVisible() && entry->height() > 0;
  }));
  click("menuEntry display:1");
  ASSERT_TRUE(rig.model().selectedAreaSelection());
  EXPECT_EQ(*rig.model().selectedAreaSelection(),
            (RecordingLauncherAreaSelection{"1", "Display 1", Rect2D{0, 0, 1280, 720}}));
  EXPECT_TRUE(waitFor([&] {
    QQuickItem* entry = findDescendant(window().contentItem(), QStringLiteral("menuEntry display:1"));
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

// The Area mode's display menu is drawn in the appearance's colours, dark in the dark one, also
// when the appearance changes while it is open, and its entries read at 4.5:1 on it.
TEST_F(RecordingLauncherViewTest, TheDisplayMenuTakesTheAppearanceAndItsEntriesRead) {
  ASSERT_TRUE(open());
  click("launcherAreaMode");
  click("launcherDisplayMenu");
  QQuickItem* entry = nullptr;
  ASSERT_TRUE(waitFor([&] {
    entry = findDescendant(window().contentItem(), QStringLiteral("menuEntry display:1"));
    return entry != nullptr && entry->isVisible() && entry->height() > 0;
  }));
  app::testing::expectMenuRowInAppearances(
      window(), *entry, {RivudadiRudozi::Light, RivudadiRudozi::Dark, RivudadiRudozi::Light}, [&] { settle(); });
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

  // It is announced by what it shows, not as a second name for the notes.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(item("launcherTeleprompterSwitch"));
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Show Speaker Notes in Teleprompter"));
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

// The notes are no keyboard trap: Tab and Shift+Tab leave them for the controls around them,
// and Ctrl+Tab types a tab where one is wanted, over the selection like any typed key.
TEST_F(RecordingLauncherViewTest, TabLeavesTheSpeakerNotesAndCtrlTabTypesATab) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app::testing::activateWindow(&window()));
  QQuickItem* notes = item("launcherNotesEditor");
  click("launcherNotesEditor");
  ASSERT_TRUE(notes->hasActiveFocus());
  app::testing::typeText(&window(), QStringLiteral("ab"));
  QTest::keyClick(&window(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(rig.model().speakerNotes(), QStringLiteral("ab\t"));
  QMetaObject::invokeMethod(notes, "select", Q_ARG(int, 0), Q_ARG(int, 1));
  QTest::keyClick(&window(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(rig.model().speakerNotes(), QStringLiteral("\tb\t"));

  QTest::keyClick(&window(), Qt::Key_Tab);
  QQuickItem* after = window().activeFocusItem();
  EXPECT_NE(after, notes);
  EXPECT_FALSE(notes->hasActiveFocus());
  QTest::keyClick(&window(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(window().activeFocusItem(), notes);
  QTest::keyClick(&window(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(window().activeFocusItem(), item("launcherTeleprompterSwitch"));
  EXPECT_EQ(rig.model().speakerNotes(), QStringLiteral("\tb\t"));

  // From the notes the keyboard reaches the record buttons below them.
  click("launcherNotesEditor");
  bool reachedStart = false;
  for (int press = 0; press < 10 && !reachedStart; ++press) {
    QTest::keyClick(&window(), Qt::Key_Tab);
    reachedStart = window().activeFocusItem() == item("heroRecordButton");
  }
  EXPECT_TRUE(reachedStart);
}

// At the window's first size, with the recent targets and the system-audio exclusions shown, the
// primary action lies inside the window without scrolling, and the scroll bar shows that there is
// more; a tall window has no more and shows none.
TEST_F(RecordingLauncherViewTest, AtTheFirstSizeStartRecordingIsOnScreenAndTheBarShowsMore) {
  std::vector<CaptureSourceOption> sources = {displaySource(1), windowSource(7, "Notes", "org.notes"),
                                              windowSource(8, "Mail", "org.mail"),
                                              windowSource(9, "Chat", "org.chat")};
  rig.road.fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{sources, nullptr}});
  ASSERT_TRUE(rig.start());
  rig.model().recordSuccessfulLauncherStart(sources[1]);
  rig.model().recordSuccessfulLauncherStart(sources[0]);
  shown = std::make_unique<RecorderRootWindow>(rig);
  ASSERT_NE(shown->window, nullptr) << shown->errors.toStdString();
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  settle();
  ASSERT_EQ(window().size(), QSize(1080, 720));
  ASSERT_TRUE(item("launcherExclusions")->isVisible());
  ASSERT_TRUE(item("launcherRecentTargets")->isVisible());

  QQuickItem* tab = item("recordTab");
  auto* viewport = tab->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(viewport, nullptr);
  EXPECT_EQ(viewport->property("contentY").toDouble(), 0);
  QQuickItem* start = item("heroRecordButton");
  const QRectF startFrame = start->mapRectToItem(viewport, QRectF(0, 0, start->width(), start->height()));
  EXPECT_TRUE(QRectF(0, 0, viewport->width(), viewport->height()).contains(startFrame))
      << startFrame.top() << "..." << startFrame.bottom() << " in " << viewport->height();
  EXPECT_TRUE(QRectF(0, 0, 1080, 720).contains(start->mapRectToScene(QRectF(0, 0, start->width(), start->height()))));

  // The bar is drawn while nothing scrolls, and the content keeps clear of it.
  QQuickItem* scrollBar = nullptr;
  for (QQuickItem* child : tab->childItems()) {
    if (child->inherits("QQuickScrollBar") && child->property("orientation").toInt() == Qt::Vertical) scrollBar = child;
  }
  ASSERT_NE(scrollBar, nullptr);
  ASSERT_GT(viewport->property("contentHeight").toDouble(), viewport->height());
  EXPECT_TRUE(scrollBar->isVisible());
  auto* handle = scrollBar->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(waitFor([&] { return handle->opacity() > 0.5; }));
  EXPECT_LE(item("recordDeck")->mapToItem(tab, QPointF(item("recordDeck")->width(), 0)).x(), scrollBar->x());
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/record-tab");
  QDir().mkpath(folder);
  window().grabWindow().save(folder + QStringLiteral("/first-size-with-recents-and-exclusions.png"));

  // Scrolled to the end, the controls are back at the deck's end, below the recent targets.
  viewport->setProperty("contentY", viewport->property("contentHeight").toDouble() - viewport->height());
  settle();
  EXPECT_GT(start->mapToScene(QPointF(0, 0)).y(),
            item("launcherRecentTargets")->mapToScene(QPointF(0, item("launcherRecentTargets")->height())).y());
  EXPECT_FALSE(item("recordControlsBackdrop")->isVisible());
  viewport->setProperty("contentY", 0);
  settle();
  EXPECT_TRUE(item("recordControlsBackdrop")->isVisible());

  // A view shorter than the controls (a window coming back from a take) lifts them no higher than
  // the launcher: the deck's title and clock stay uncovered.
  window().resize(1080, 140);
  settle();
  const auto bottomOf = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height())).y(); };
  EXPECT_GE(item("recordControlsDock")->mapToScene(QPointF(0, 0)).y(), bottomOf(item("deckHeader")));
  if (item("guidance")->isVisible()) {
    EXPECT_GE(item("recordControlsDock")->mapToScene(QPointF(0, 0)).y(), bottomOf(item("guidance")));
  }

  window().resize(1080, 2400);
  settle();
  ASSERT_TRUE(waitFor([&] { return viewport->property("contentHeight").toDouble() <= viewport->height(); }));
  EXPECT_TRUE(waitFor([&] { return !scrollBar->isVisible() || handle->opacity() == 0; }));
}

}  // namespace recording_launcher_view_test
}  // namespace zividadaz::app
