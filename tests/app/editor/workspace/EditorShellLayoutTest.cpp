// The editor shell's geometry: columns, inspector width and its drag, canvas height, and the
// spans of the default speed region and annotation.
#include "app/editor/workspace/EditorShellLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace zividadaz::app {
namespace editor_shell_layout_test {

using Layout = EditorShellLayout;

Layout sizedTo(double width, double height = 900) {
  Layout layout;
  layout.updateHostSize({width, height});
  return layout;
}

TEST(EditorShellLayoutTest, ColumnsStandSideBySideFrom1180AndTheInspectorDefaultsTo332) {
  struct Case {
    double width;
    bool sideBySide;
  };
  for (const Case c : {Case{1180, true}, Case{1179, false}, Case{1179.5, false}, Case{2560, true}, Case{640, false}}) {
    SCOPED_TRACE(c.width);
    const Layout layout = sizedTo(c.width);
    EXPECT_EQ(layout.isSideBySide(), c.sideBySide);
    EXPECT_EQ(layout.inspectorWidth(), 332);
  }
  for (const auto& [width, upper] : {std::pair{1000.0, 332.0}, std::pair{1180.0, 428.0}, std::pair{1312.0, 560.0},
                                     std::pair{3000.0, 560.0}}) {
    EXPECT_EQ(Layout::inspectorUpperLimit(width), upper) << width;
    EXPECT_EQ(Layout::inspectorLowerLimit(width), 300) << width;
  }
  // Before any window reports, the shell is laid out for 1440 by 900.
  const Layout fresh;
  EXPECT_TRUE(fresh.isSideBySide());
  EXPECT_EQ(fresh.hostWidth(), 1440);
  EXPECT_EQ(fresh.hostHeight(), 900);
}

TEST(EditorShellLayoutTest, DraggingTheHandleStopsAtTheLimitsOfTheWidth) {
  struct Case {
    const char* name;
    double width;
    double translation;
    double expected;
  };
  const Case cases[] = {
      {"far left at 1180", 1180, -1000, 428},   {"far left at 1400", 1400, -1000, 560},
      {"far left at 1312", 1312, -1000, 560},   {"far right", 1400, 1000, 300},
      {"40 to the left", 1400, -40, 372},        {"10 to the right", 1400, 10, 322},
      {"not finite", 1400, std::numeric_limits<double>::quiet_NaN(), 332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout = sizedTo(c.width);
    layout.dragChanged(c.translation / 2);
    EXPECT_TRUE(layout.isDragging());
    // Every change counts from the width at the drag's start, not from the last change.
    layout.dragChanged(c.translation);
    EXPECT_EQ(layout.inspectorWidth(), c.expected);
    layout.dragEnded(c.translation);
    EXPECT_FALSE(layout.isDragging());
    EXPECT_EQ(layout.inspectorWidth(), c.expected);
    EXPECT_EQ(layout.preferredInspectorWidth(), c.expected);
  }
}

TEST(EditorShellLayoutTest, ANewDragStartsFromTheWidthTheLastOneLeft) {
  Layout layout = sizedTo(1600);
  layout.dragEnded(-100);
  EXPECT_EQ(layout.inspectorWidth(), 432);
  layout.dragChanged(-50);
  EXPECT_EQ(layout.inspectorWidth(), 482);
  layout.dragCancelled();
  EXPECT_FALSE(layout.isDragging());
  EXPECT_EQ(layout.inspectorWidth(), 482);
}

TEST(EditorShellLayoutTest, ANarrowerWindowReclampsTheDraggedWidthAndAWiderOneDoesNotRestoreIt) {
  Layout layout = sizedTo(1400);
  layout.dragEnded(-1000);
  EXPECT_EQ(layout.inspectorWidth(), 560);
  EXPECT_TRUE(layout.updateHostSize({1200, 900}));
  EXPECT_EQ(layout.preferredInspectorWidth(), 448);
  EXPECT_TRUE(layout.updateHostSize({1600, 900}));
  EXPECT_EQ(layout.inspectorWidth(), 448);
  // Stacked, the limits stop at 332 and the preference follows.
  EXPECT_TRUE(layout.updateHostSize({900, 900}));
  EXPECT_EQ(layout.preferredInspectorWidth(), 332);
}

TEST(EditorShellLayoutTest, ASizeWithoutAreaOrTheSameSizeChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Layout::Size size : {Layout::Size{0, 900}, Layout::Size{1300, 0}, Layout::Size{-5, 900},
                                  Layout::Size{nan, 900}, Layout::Size{inf, 900}, Layout::Size{1300, 700}}) {
    SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
    Layout layout = sizedTo(1300, 700);
    EXPECT_FALSE(layout.updateHostSize(size));
    EXPECT_EQ(layout.hostSize(), (Layout::Size{1300, 700}));
  }
}

TEST(EditorShellLayoutTest, TheCanvasIs336UnlessMaximisedAndThenGrowsWithTheWindow) {
  struct Case {
    const char* name;
    double width;
    double height;
    std::optional<double> aspect;
    bool maximized;
    double expected;
  };
  const Case cases[] = {
      {"not maximised", 1440, 900, 16.0 / 9.0, false, 336},
      {"1440 x 900, 16:9", 1440, 900, 16.0 / 9.0, true, 650},
      {"1180 x 700", 1180, 700, std::nullopt, true, 620},
      // The height left by the window is more than the width allows.
      {"1600 x 1200", 1600, 1200, 16.0 / 9.0, true, (1600 - 332 - 104) / (16.0 / 9.0 * 0.82)},
      {"2400 x 1200", 2400, 1200, 16.0 / 9.0, true, 950},
      // A portrait source is flattened no further than 1.18.
      {"9:16 source", 2400, 1400, 9.0 / 16.0, true, 1150},
      {"unknown source counts as 16:9", 1440, 900, std::nullopt, true, 650},
      {"stacked", 1000, 2000, 16.0 / 9.0, true, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(sizedTo(c.width, c.height).previewCanvasHeight(c.maximized, c.aspect), c.expected, 1e-9);
  }
}

// Once the view has measured what stands around the canvas, the maximised canvas takes that
// room and no more, so the transport below it stays inside the window; never less than 336.
TEST(EditorShellLayoutTest, TheMaximisedCanvasKeepsToTheRoomTheViewLeavesIt) {
  struct Case {
    const char* name;
    double width;
    double height;
    double room;
    double expected;
  };
  const Case cases[] = {
      // A maximised 1916 x 1050 window whose bars and cards take 420 points.
      {"room below the window's height less 250", 1916, 1050, 630, 630},
      {"room beyond what the width allows", 1440, 1400, 1000, (1440 - 332 - 104) / (16.0 / 9.0 * 0.82)},
      {"room below the normal canvas", 1440, 900, 200, 336},
      {"no room at all", 1440, 900, -40, 336},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout = sizedTo(c.width, c.height);
    EXPECT_TRUE(layout.updateCanvasRoom(c.room));
    EXPECT_NEAR(layout.previewCanvasHeight(true, 16.0 / 9.0), c.expected, 1e-9);
    EXPECT_EQ(layout.previewCanvasHeight(false, 16.0 / 9.0), Layout::kNormalCanvasHeight);
  }

  Layout layout = sizedTo(1916, 1050);
  EXPECT_TRUE(layout.updateCanvasRoom(630));
  EXPECT_FALSE(layout.updateCanvasRoom(630));
  EXPECT_FALSE(layout.updateCanvasRoom(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(layout.updateCanvasRoom(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(layout.canvasRoom(), 630);
}

TEST(EditorShellLayoutTest, TheMaximisedToggleDoesNothingWhileUndocked) {
  EXPECT_EQ(Layout::toggledMaximized(false, false), true);
  EXPECT_EQ(Layout::toggledMaximized(true, false), false);
  EXPECT_EQ(Layout::toggledMaximized(true, true), std::nullopt);
  EXPECT_EQ(Layout::toggledMaximized(false, true), std::nullopt);
}

TEST(EditorShellLayoutTest, DefaultSpansSitAtThePlayheadWithinTheTake) {
  struct Case {
    const char* name;
    double playhead;
    double duration;
    double speedStart, speedEnd;
    double annotationStart, annotationEnd;
  };
  const Case cases[] = {
      {"middle of 60 s", 10, 60, 10, 11, 10, 11.5},
      {"near the end", 59.8, 60, 59.5, 60, 59, 60},
      {"at 59.5", 59.5, 60, 59.5, 60, 59, 60},
      {"0.3 s take", 0.2, 0.3, 0, 0.5, 0, 0.3},
      {"0.8 s take", 0, 0.8, 0, 0.8, 0, 0.8},
      {"negative playhead", -4, 60, 0, 1, 0, 1.5},
      {"empty take", 0, 0, 0, 0.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout::Span speed = Layout::defaultSpeedRegionSpan(c.playhead, c.duration);
    EXPECT_NEAR(speed.start, c.speedStart, 1e-12);
    EXPECT_NEAR(speed.end, c.speedEnd, 1e-12);
    const Layout::Span annotation = Layout::defaultAnnotationSpan(c.playhead, c.duration);
    EXPECT_NEAR(annotation.start, c.annotationStart, 1e-12);
    EXPECT_NEAR(annotation.end, c.annotationEnd, 1e-12);
  }
}

}  // namespace editor_shell_layout_test
}  // namespace zividadaz::app
