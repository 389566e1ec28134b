// The main window as drawn over a recorder model of fakes: clicks and keys reach the view model,
// narrow widths switch to the narrow alternatives, and in both appearances the idle, armed,
// countdown and recording states are written to screenshots/record-tab/ of the build folder and
// probed against the palette.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>

#include "app/design/accessibility/MotionPreference.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/design/backdrop/StudioBackgroundPainter.h"
#include "app/design/controls/StudioBadgeLook.h"
#include "app/shell/controls/ShellButtonLooks.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace recorder_root_view_test {

using ::zividadaz::testing::RecorderModelFixture;
using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using app::testing::blendOver;
using app::testing::closeTo;
using app::testing::findDescendant;
using app::testing::pixelAt;
using app::testing::waitFor;

class RecorderRootViewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
    MotionPreference::shared().setReduceMotion(false);
  }

  // Starts the rig and shows its window; false when either fails.
  bool open() {
    if (!rig.start()) return false;
    shown = std::make_unique<RecorderRootWindow>(rig);
    if (!shown->window) {
      ADD_FAILURE() << shown->errors.toStdString();
      return false;
    }
    shown->window->show();
    return QTest::qWaitForWindowExposed(shown->window.get());
  }

  QQuickWindow& window() { return *shown->window; }

  QQuickItem* item(const char* objectName) { return shown->item(QString::fromLatin1(objectName)); }
  void settle() { rig.settle(); }
  void click(const char* objectName) { shown->click(QString::fromLatin1(objectName)); }

  // The window's width for a choice offered `width` less `offset`, rounded to whole pixels on the
  // side that keeps the comparison: up for "fits", down for "just below".
  // On the X server the new size comes back as an event, late on a busy machine: wait for it.
  void resizeTo(double width, bool roundUp) {
    const int pixels = static_cast<int>(roundUp ? std::ceil(width) : std::floor(width));
    window().setWidth(pixels);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window().width() == pixels && window().contentItem()->width() == pixels; }, 20000))
        << "asked for " << pixels << " px, the window is " << window().width();
    settle();
  }

  RecorderRootRig rig;
  std::unique_ptr<RecorderRootWindow> shown;
};

TEST_F(RecorderRootViewTest, ClicksAndKeysReachTheViewModel) {
  MotionPreference::shared().setReduceMotion(true);
  ASSERT_TRUE(open());
  settle();
  EXPECT_EQ(item("stageBadge")->property("title").toString(), QStringLiteral("READY"));

  click("editorTabButton");
  EXPECT_EQ(rig.view->selectedTabNumber(), 1);
  // Without motion the tabs swap at once.
  EXPECT_FALSE(item("recordTab")->isVisible());
  EXPECT_DOUBLE_EQ(item("editorTab")->opacity(), 1);
  click("recordTabButton");
  EXPECT_EQ(rig.view->selectedTabNumber(), 0);
  EXPECT_TRUE(item("recordTab")->isVisible());

  click("settingsButton");
  EXPECT_EQ(rig.openedWindows, std::vector<QString>{QStringLiteral("settings-window")});

  click("quickCaptureButton");
  EXPECT_EQ(rig.quickCaptures, 1);

  // Nothing armed: the rail shows; its button expands the checklist.
  rig.model().setSelectedSourceID(QString(""));
  settle();
  ASSERT_TRUE(item("setupRail")->isVisible());
  EXPECT_FALSE(item("setupChecklist")->isVisible());
  EXPECT_DOUBLE_EQ(item("heroRecordButton")->opacity(), 0.46);
  click("setupRailToggle");
  EXPECT_TRUE(rig.view->isRecordSetupExpanded());
  EXPECT_TRUE(waitFor([&] { return item("setupChecklist")->isVisible(); }));

  // The picker opens as a modal sheet; a pick selects and closes it, Escape dismisses it.
  EXPECT_EQ(findDescendant(window().contentItem(), "sourcePickerSheet"), nullptr);
  rig.view->presentSourcePicker();
  settle();
  QQuickItem* sheet = item("sourcePickerSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(waitFor([&] { return sheet->isVisible(); }));
  EXPECT_EQ(sheet->width(), 700);
  EXPECT_EQ(sheet->height(), 580);
  const QVariant pick = QVariantMap{{QStringLiteral("id"), QStringLiteral("display:1")}};
  QMetaObject::invokeMethod(sheet, "select", Q_ARG(QVariant, pick));
  settle();
  EXPECT_EQ(rig.model().selectedSourceID(), QStringLiteral("display:1"));
  EXPECT_FALSE(rig.view->isSourcePickerPresented());
  rig.view->presentSourcePicker();
  settle();
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* again = findDescendant(window().contentItem(), "sourcePickerSheet");
    return again != nullptr && again->isVisible();
  }));
  QTest::keyClick(&window(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(rig.view->isSourcePickerPresented());

  // The hero arms a countdown, then cancels it.
  click("heroRecordButton");
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.model().countdownRemainingSeconds().has_value(); }));
  settle();
  EXPECT_EQ(item("heroRecordButton")->property("title").toString(), QStringLiteral("Cancel Countdown"));
  EXPECT_TRUE(item("masterClock")->isVisible());
  EXPECT_EQ(item("masterClock")->property("text").toString(), QStringLiteral("00:00:03"));
  EXPECT_FALSE(item("setupRail")->isVisible());
  click("heroRecordButton");
  EXPECT_FALSE(rig.model().countdownRemainingSeconds());
}

TEST_F(RecorderRootViewTest, RecordingShowsTheClockDetailAndMark) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(rig.road.record());
  settle();
  EXPECT_TRUE(item("recordingActions")->isVisible());
  EXPECT_FALSE(item("quickCaptureButton")->isVisible());
  EXPECT_EQ(item("runtimeLabel")->property("text").toString(), QStringLiteral("00:00"));
  click("markButton");
  EXPECT_EQ(rig.model().recordingMarkers().size(), 1U);
  EXPECT_EQ(item("recordingDetail")->property("text").toString(), QStringLiteral("1 markers captured."));
  rig.tick(std::chrono::seconds(61));
  settle();
  EXPECT_EQ(item("recordingClock")->property("text").toString(), QStringLiteral("01:01"));
  EXPECT_EQ(item("runtimeLabel")->property("text").toString(), QStringLiteral("01:01"));
  click("heroRecordButton");
  EXPECT_EQ(rig.stops, 1);
}

TEST_F(RecorderRootViewTest, JustBelowEachWideWidthTheNarrowAlternativeShows) {
  ASSERT_TRUE(open());
  settle();
  QQuickItem* bar = item("topBar");
  QQuickItem* controls = item("recordControls");
  ASSERT_TRUE(bar && controls);
  ASSERT_NE(item("wideTopBar"), nullptr);
  ASSERT_NE(item("controlsSideBySide"), nullptr);

  // The window's width less the width the top bar's choice is offered.
  const double barOffset = window().width() - bar->property("fitWidth").toDouble();
  const double barIdeal = bar->property("wideIdealWidth").toDouble();
  resizeTo(barIdeal + barOffset, true);
  EXPECT_NE(findDescendant(window().contentItem(), "wideTopBar"), nullptr);
  resizeTo(barIdeal + barOffset - 1, false);
  EXPECT_NE(item("narrowTopBar"), nullptr);
  EXPECT_TRUE(item("segmentedSwitcher")->isVisible());

  const double controlsOffset = window().width() - controls->width();
  resizeTo(controls->property("wideIdealWidth").toDouble() + controlsOffset - 1, false);
  EXPECT_NE(item("controlsStacked"), nullptr);

  // The switcher alone too narrow for its segments: the menu, which switches tabs the same way.
  const double switcherIdeal = item("workspaceSwitcher")->property("segmentedIdealWidth").toDouble();
  resizeTo(switcherIdeal + (window().width() - bar->property("fitWidth").toDouble()) - 1, false);
  ASSERT_TRUE(item("switcherMenuButton")->isVisible())
      << "window " << window().width() << ", switcher " << item("workspaceSwitcher")->width() << " for "
      << switcherIdeal;
  EXPECT_FALSE(item("segmentedSwitcher")->isVisible());
  EXPECT_EQ(item("switcherMenuTitle")->property("text").toString(), QStringLiteral("Record"));
  click("switcherMenuButton");
  QQuickItem* editorItem = nullptr;
  ASSERT_TRUE(waitFor([&] {
    editorItem = findDescendant(window().contentItem(), "menuEntry 1");
    return editorItem != nullptr && editorItem->isVisible();
  }));
  // Drawn in the appearance's colours, as every menu is: dark in the dark one, its entries
  // reading at 4.5:1 on it.
  app::testing::expectMenuRowInAppearances(window(), *editorItem, {RivudadiRudozi::Dark, RivudadiRudozi::Light},
                                          [&] { settle(); });
  app::testing::clickCentre(&window(), editorItem);
  settle();
  EXPECT_EQ(rig.view->selectedTabNumber(), 1);
  EXPECT_EQ(item("switcherMenuTitle")->property("text").toString(), QStringLiteral("Editor"));
}

StudioBadgeTone studioBadgeToneOf(const QQuickItem& badge) {
  return static_cast<StudioBadgeTone>(badge.property("tone").toInt());
}

// The colour of a diagonal chrome fill halfway along (the premultiplied mean of its stops),
// composited onto `under`.
QColor midFillOver(const DiagonalFill& fill, Appearance appearance, double opacity, const QColor& under) {
  const QColor first = toQColor(fill.first.resolve(appearance));
  const QColor second = toQColor(fill.second.resolve(appearance));
  const double alphaFirst = first.alphaF() * opacity;
  const double alphaSecond = second.alphaF() * opacity;
  const double alpha = (alphaFirst + alphaSecond) / 2;
  const auto channel = [&](double a, double b) { return alpha > 0 ? (a * alphaFirst + b * alphaSecond) / 2 / alpha : 0; };
  QColor mid;
  mid.setRgbF(static_cast<float>(channel(first.redF(), second.redF())),
              static_cast<float>(channel(first.greenF(), second.greenF())),
              static_cast<float>(channel(first.blueF(), second.blueF())), static_cast<float>(alpha));
  return blendOver(mid, under);
}

TEST_F(RecorderRootViewTest, ScreenshotsInBothAppearancesMatchThePalette) {
  ASSERT_TRUE(open());
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/record-tab");
  ASSERT_TRUE(QDir().mkpath(folder));
  const double dpr = window().effectiveDevicePixelRatio();

  struct State {
    const char* name;
    std::function<bool()> reach;
    const char* stage;
  };
  const State states[] = {
      {"idle", [&] { rig.model().setSelectedSourceID(QString("")); return true; }, "SETUP"},
      {"armed", [&] { rig.model().setSelectedSourceID(QStringLiteral("display:1")); return true; }, "READY"},
      {"countdown", [&] { return rig.road.arm(); }, "ARMED"},
      {"recording", [&] { return rig.road.countDown(3) && rig.model().isRecording(); }, "RECORDING"},
  };
  for (const State& state : states) {
    ASSERT_TRUE(state.reach()) << state.name;
    for (const RivudadiRudozi::ColorScheme scheme : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
      const Appearance appearance = scheme == RivudadiRudozi::Dark ? Appearance::dark : Appearance::light;
      const std::string name = std::string(state.name) + (scheme == RivudadiRudozi::Dark ? "-dark" : "-light");
      SCOPED_TRACE(name);
      RivudadiRudozi::shared().setAppearance(scheme);
      settle();
      QTest::qWait(250);  // the tab and rail eases end
      const QImage image = window().grabWindow();
      ASSERT_FALSE(image.isNull());
      image.save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));

      // The backdrop in the bottom-left margin, as the background painter draws it.
      QImage backdrop;
      StudioBackgroundPainter().paint(backdrop, QSizeF(window().size()), dpr, appearance);
      const QPointF corner(4, window().height() - 4);
      EXPECT_TRUE(closeTo(pixelAt(image, corner, dpr), pixelAt(backdrop, corner, dpr)))
          << pixelAt(image, corner, dpr).name().toStdString() << " vs "
          << pixelAt(backdrop, corner, dpr).name().toStdString();

      // Chrome halfway along its diagonal, beside the dot or tile, over what lies just left of it.
      const auto probe = [&](QQuickItem* shape, const DiagonalFill& fill, double opacity, double u, double leftGap) {
        ASSERT_NE(shape, nullptr);
        const QPointF at = shape->mapToScene({u * shape->width(), (1 - u) * shape->height()});
        const QColor under = pixelAt(image, shape->mapToScene({-leftGap, (1 - u) * shape->height()}), dpr);
        const QColor expected = midFillOver(fill, appearance, opacity, under);
        const QColor actual = pixelAt(image, at, dpr);
        EXPECT_TRUE(closeTo(actual, expected)) << shape->objectName().toStdString() << ": "
                                               << actual.name().toStdString() << " vs " << expected.name().toStdString();
      };
      QQuickItem* stage = item("stageBadge");
      EXPECT_EQ(stage->property("title").toString().toStdString(), state.stage);
      probe(stage, studioBadgeLook(studioBadgeToneOf(*stage), StudioBadgeDensity::regular).fill, 1, 0.12, 3);
      probe(item("recordTabButton"), workspaceTabButtonLook(true).background, 1, 0.15, 1.5);
      if (std::string(state.name) == "idle") {
        QQuickItem* hero = item("heroRecordButton");
        EXPECT_DOUBLE_EQ(hero->opacity(), 0.46);
        probe(hero, heroRecordButtonLook(StudioButtonTone::destructive, false, false).background, 0.46, 0.1, 4);
      }
    }
    RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  }
}

}  // namespace recorder_root_view_test
}  // namespace zividadaz::app
