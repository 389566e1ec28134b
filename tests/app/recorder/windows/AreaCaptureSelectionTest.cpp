// The area overlay: the drag's rectangle, its conversion to global points, which drags complete,
// and how every request is completed exactly once. The overlay's looks are in
// AreaCaptureSelectionViewTest.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "app/recorder/windows/AreaCaptureSelectionController.h"
#include "tests/app/recorder/RecorderScreenFixtures.h"

namespace zividadaz::app {
namespace area_capture_selection_test {

using testing::filledGrab;
using testing::laptopScreens;
using testing::StandInMainWindow;

struct Drag {
  QPointF from;
  QPointF to;
};

// The areas a model completes with for each drag, on a display with this frame.
std::vector<Rect2D> completedAreas(const Rect2D& screenFrame, const std::vector<Drag>& drags) {
  std::vector<Rect2D> areas;
  AreaCaptureSelectionModel model(screenFrame, QImage(), nullptr, [&areas](Rect2D area) { areas.push_back(area); });
  for (const Drag& drag : drags) {
    model.dragChanged(drag.from, drag.from);
    model.dragChanged(drag.from, drag.to);
    model.dragEnded();
    EXPECT_FALSE(model.hasSelection());
  }
  return areas;
}

TEST(AreaCaptureSelectionTest, ADragBecomesAnAreaInGlobalPoints) {
  const Rect2D laptop{0, 0, 1512, 982};
  struct Case {
    const char* name;
    Rect2D frame;
    Drag drag;
    std::optional<Rect2D> area;
  } cases[] = {
      {"down and right", laptop, {{100, 200}, {500, 500}}, Rect2D{100, 482, 400, 300}},
      {"up and left", laptop, {{500, 500}, {100, 200}}, Rect2D{100, 482, 400, 300}},
      {"41 x 41", laptop, {{10, 10}, {51, 51}}, Rect2D{10, 931, 41, 41}},
      {"40 wide", laptop, {{10, 10}, {50, 310}}, std::nullopt},
      {"40 high", laptop, {{10, 10}, {310, 50}}, std::nullopt},
      {"a click", laptop, {{10, 10}, {10, 10}}, std::nullopt},
      {"secondary display", {1512, -200, 1920, 1080}, {{0, 0}, {1920, 1080}}, Rect2D{1512, -200, 1920, 1080}},
      {"beyond the view", laptop, {{-50, -20}, {100, 100}}, Rect2D{-50, 882, 150, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Rect2D> areas = completedAreas(c.frame, {c.drag});
    if (c.area) {
      EXPECT_EQ(areas, std::vector<Rect2D>{*c.area});
    } else {
      EXPECT_TRUE(areas.empty());
    }
  }
}

TEST(AreaCaptureSelectionTest, TheSelectionFollowsTheDragFromWhereItBegan) {
  AreaCaptureSelectionModel model({0, 0, 1512, 982}, QImage(), nullptr, nullptr);
  EXPECT_FALSE(model.hasSelection());
  model.dragChanged({300, 300}, {300, 300});
  EXPECT_EQ(model.sizeLabel(), "0 x 0");
  // Later changes keep the first start, whatever they report.
  model.dragChanged({0, 0}, {100.5, 199.4});
  EXPECT_EQ(model.selectionRect(), QRectF(100.5, 199.4, 199.5, 100.6));
  EXPECT_EQ(model.sizeLabel(), "200 x 101");
  model.dragEnded();
  EXPECT_FALSE(model.hasSelection());
  EXPECT_EQ(model.sizeLabel(), "");
}

struct Harness {
  explicit Harness(bool withSecondDisplay = false)
      : controller([withSecondDisplay] { return laptopScreens(withSecondDisplay); },
                   [](const Rect2D& root, double) { return filledGrab(root, qRgb(255, 0, 0)); }) {
    controller.attachMainWindow(&mainWindow);
  }

  AreaCaptureSelecting::Completion record() {
    return [this](std::optional<RecordingLauncherAreaSelection> selection) { results.push_back(selection); };
  }

  StandInMainWindow mainWindow;
  AreaCaptureSelectionController controller;
  std::vector<std::optional<RecordingLauncherAreaSelection>> results;
};

CaptureSourceOption displayOption(const std::string& number) {
  return CaptureSourceOption{"display:" + number, CaptureSourceOption::Kind::display, "Display " + number, "1512x982",
                             RecordingTarget::display(number), Rect2D{0, 0, 1512, 982}, std::nullopt, std::nullopt};
}

TEST(AreaCaptureSelectionTest, OnlyAConnectedDisplayOpensTheOverlay) {
  Harness h;
  CaptureSourceOption window = displayOption("7");
  window.target = RecordingTarget::window("7");
  CaptureSourceOption area = displayOption("7");
  area.target = RecordingTarget::area("7", Rect2D{0, 0, 100, 100});
  h.controller.selectArea(window, h.record());
  h.controller.selectArea(area, h.record());
  h.controller.selectArea(displayOption("8"), h.record());
  EXPECT_EQ(h.results, (std::vector<std::optional<RecordingLauncherAreaSelection>>{std::nullopt, std::nullopt,
                                                                                  std::nullopt}));
  EXPECT_EQ(h.controller.overlayWindow(), nullptr);
}

TEST(AreaCaptureSelectionTest, ADraggedAreaArmsTheDisplayAndBringsTheMainWindowBack) {
  Harness h(true);
  h.mainWindow.showMinimized();
  h.mainWindow.hide();
  CaptureSourceOption second = displayOption("9");
  second.title = "Display 9";
  h.controller.selectArea(second, h.record());
  QQuickWindow* overlay = h.controller.overlayWindow();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->geometry(), QRect(1512, 102, 1920, 1080));
  EXPECT_TRUE(overlay->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(overlay->flags().testFlag(Qt::FramelessWindowHint));

  h.controller.selection()->dragChanged({100, 200}, {100, 200});
  h.controller.selection()->dragChanged({100, 200}, {500, 500});
  h.controller.selection()->dragEnded();

  ASSERT_EQ(h.results.size(), 1u);
  ASSERT_TRUE(h.results[0].has_value());
  EXPECT_EQ(*h.results[0], (RecordingLauncherAreaSelection{"9", "Display 9", Rect2D{1612, 380, 400, 300}}));
  EXPECT_EQ(h.controller.overlayWindow(), nullptr);
  EXPECT_TRUE(h.mainWindow.isVisible());
  EXPECT_FALSE(h.mainWindow.windowStates().testFlag(Qt::WindowMinimized));
}

// Picking an area leaves a maximised or full-screen main window so; a minimised one comes back.
TEST(AreaCaptureSelectionTest, TheMainWindowKeepsItsStateAfterAPick) {
  for (const testing::MainWindowStateCase& c : testing::mainWindowStateCases()) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.mainWindow.setWindowStates(c.before);
    // Not show(): it would drop the states as showNormal() does.
    h.mainWindow.setVisible(true);
    h.controller.selectArea(displayOption("7"), h.record());
    h.controller.selection()->dragChanged({100, 200}, {100, 200});
    h.controller.selection()->dragChanged({100, 200}, {500, 500});
    h.controller.selection()->dragEnded();
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_TRUE(h.mainWindow.isVisible());
    EXPECT_EQ(h.mainWindow.windowStates(), c.after);
  }
}

TEST(AreaCaptureSelectionTest, CancelEscapeAndClosingEndWithNoSelection) {
  Harness h;
  h.mainWindow.hide();
  h.controller.selectArea(displayOption("7"), h.record());
  h.controller.selection()->cancel();
  h.controller.selectArea(displayOption("7"), h.record());
  QTest::keyClick(h.controller.overlayWindow(), Qt::Key_Escape);
  h.controller.selectArea(displayOption("7"), h.record());
  h.controller.overlayWindow()->close();
  h.controller.selectArea(displayOption("7"), h.record());
  h.controller.overlayWindow()->hide();

  EXPECT_EQ(h.results, std::vector<std::optional<RecordingLauncherAreaSelection>>(4, std::nullopt));
  EXPECT_EQ(h.controller.overlayWindow(), nullptr);
  EXPECT_TRUE(h.mainWindow.isVisible());
}

TEST(AreaCaptureSelectionTest, ASecondRequestEndsTheFirstWithNothing) {
  Harness h;
  std::vector<std::string> events;
  h.controller.selectArea(displayOption("7"), [&events](auto selection) {
    events.push_back(selection ? "first: area" : "first: none");
  });
  QQuickWindow* first = h.controller.overlayWindow();
  // The first selection's drag is under way when the second request comes.
  h.controller.selection()->dragChanged({10, 10}, {10, 10});
  h.controller.selection()->dragChanged({10, 10}, {300, 300});
  h.mainWindow.hide();
  h.controller.selectArea(displayOption("7"), [&events](auto selection) {
    events.push_back(selection ? "second: area" : "second: none");
  });
  EXPECT_EQ(events, std::vector<std::string>{"first: none"});
  EXPECT_FALSE(h.mainWindow.isVisible());
  // The same window shows again, without the first selection's drag.
  ASSERT_EQ(h.controller.overlayWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(h.controller.selection()->hasSelection());

  h.controller.selection()->dragChanged({0, 0}, {0, 0});
  h.controller.selection()->dragChanged({0, 0}, {100, 100});
  h.controller.selection()->dragEnded();
  EXPECT_EQ(events, (std::vector<std::string>{"first: none", "second: area"}));
}

TEST(AreaCaptureSelectionTest, TheKeptWindowStartsEachSelectionAfreshAndHidesAfter) {
  std::vector<double> brightnesses;
  StandInMainWindow mainWindow;
  AreaCaptureSelectionController controller([] { return laptopScreens(true); },
                                            [&brightnesses](const Rect2D& root, double brightness) {
                                              brightnesses.push_back(brightness);
                                              return filledGrab(root, qRgb(255, 0, 0));
                                            });
  controller.attachMainWindow(&mainWindow);
  std::vector<std::optional<RecordingLauncherAreaSelection>> results;
  const auto record = [&results](std::optional<RecordingLauncherAreaSelection> selection) {
    results.push_back(selection);
  };

  controller.selectArea(displayOption("7"), record);
  const QPointer<QQuickWindow> window = controller.overlayWindow();
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(controller.selection()->backdrop().size(), QSize(1512, 982));
  controller.selection()->dragChanged({10, 10}, {10, 10});
  controller.selection()->dragChanged({10, 10}, {200, 200});
  window->close();
  EXPECT_EQ(results, std::vector<std::optional<RecordingLauncherAreaSelection>>{std::nullopt});
  EXPECT_EQ(controller.overlayWindow(), nullptr);
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());
  // The picture of the display is not kept while hidden.
  EXPECT_TRUE(controller.selection()->backdrop().isNull());

  CaptureSourceOption second = displayOption("9");
  second.title = "Display 9";
  controller.selectArea(second, record);
  EXPECT_EQ(controller.overlayWindow(), window.data());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->geometry(), QRect(1512, 102, 1920, 1080));
  EXPECT_FALSE(controller.selection()->hasSelection());
  EXPECT_EQ(controller.selection()->backdrop().size(), QSize(1920, 1080));
  controller.selection()->dragChanged({0, 0}, {0, 0});
  controller.selection()->dragChanged({0, 0}, {1920, 1080});
  controller.selection()->dragEnded();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], (RecordingLauncherAreaSelection{"9", "Display 9", Rect2D{1512, -200, 1920, 1080}}));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(controller.overlayWindow(), nullptr);
  // Each grab came dimmed.
  EXPECT_EQ(brightnesses, std::vector<double>(2, AreaCaptureSelectionController::kDimmedBrightness));
}

TEST(AreaCaptureSelectionTest, TheWindowIsReadiedHiddenWhileTheApplicationIdles) {
  std::vector<Rect2D> grabbed;
  std::mutex grabbing;
  AreaCaptureSelectionController controller([] { return laptopScreens(true); },
                                            [&](const Rect2D& root, double) {
                                              const std::lock_guard lock(grabbing);
                                              grabbed.push_back(root);
                                              return filledGrab(root, qRgb(0, 0, 255));
                                            });
  const auto overlayWindows = [] {
    std::vector<QWindow*> found;
    for (QWindow* window : QGuiApplication::allWindows()) {
      if (window->title() == QStringLiteral("Select an area")) found.push_back(window);
    }
    return found;
  };
  // Earlier tests' windows go first, so none of their addresses comes back as the new one's.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::vector<QWindow*> before = overlayWindows();
  QWindow* readied = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWindow* window : overlayWindows()) {
          if (std::find(before.begin(), before.end(), window) == before.end()) readied = window;
        }
        return readied != nullptr;
      },
      5000));
  EXPECT_FALSE(readied->isVisible());
  // The largest display was grabbed once, which readies the grabber.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grabbed.empty(); }, 5000));
  {
    const std::lock_guard lock(grabbing);
    EXPECT_EQ(grabbed, std::vector<Rect2D>{laptopScreens(true).rootFromGlobal(Rect2D{1512, -200, 1920, 1080})});
  }

  int calls = 0;
  controller.selectArea(displayOption("7"), [&calls](auto) { ++calls; });
  EXPECT_EQ(controller.overlayWindow(), readied);
  EXPECT_TRUE(readied->isVisible());
  controller.selection()->cancel();
  EXPECT_EQ(calls, 1);
}

TEST(AreaCaptureSelectionTest, TheNoopSelectsNothing) {
  NoopAreaCaptureSelectionController noop;
  StandInMainWindow window;
  noop.attachMainWindow(&window);
  int calls = 0;
  noop.selectArea(displayOption("7"), [&calls](auto selection) {
    ++calls;
    EXPECT_FALSE(selection.has_value());
  });
  EXPECT_EQ(calls, 1);
}

}  // namespace area_capture_selection_test
}  // namespace zividadaz::app
