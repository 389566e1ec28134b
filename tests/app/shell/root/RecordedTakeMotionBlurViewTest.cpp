// Motion blur on a take this application recorded: the application as its entry starts it (real
// services on the test desktop, no tray), a display recorded at its own pace with two clicks that
// zoom, the take exported once with the "Cinematic" look and once with "Off". The two movies
// differ while a zoom moves and agree while the camera rests. Needs the test desktop's X server;
// named *ViewTest so that run picks it up, in a process of its own beside the other real-time
// recording.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/export/EditorExportRun.h"
#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/entry/ApplicationSession.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/shell/LiveApplication.h"
#include "tests/support/MovieLumaDifference.h"
#include "tests/support/TestX11Window.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace recorded_take_motion_blur_view_test {

using Clock = std::chrono::steady_clock;
using ::zividadaz::testing::LiveApplication;
using ::zividadaz::testing::XTestInput;

// Exports the open project with the look `blur` and returns the movie written.
std::optional<std::filesystem::path> exportWith(LiveApplication& app, EditorWorkflowShortcutID blur) {
  EditorWorkspaceModel* workspace = app.model().editorWorkspace();
  if (workspace == nullptr) return std::nullopt;
  workspace->applyWorkflowShortcut(blur);
  EditorExportRun& run = app.session->root().exportRun();
  bool done = false;
  run.start(workspace, [&] { done = true; });
  if (!QTest::qWaitFor([&] { return done; }, 180000)) return std::nullopt;
  return run.lastExportURL();
}

TEST(RecordedTakeMotionBlurViewTest, CinematicBlursTheZoomsOfARecordedTakeAndLeavesItsRestAlone) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  // Edges for a zoom to move: coloured windows on the desktop's black.
  const ::zividadaz::testing::TestX11Window left({200, 200, 500, 400}, 0xE04030, "BlurTestLeft");
  const ::zividadaz::testing::TestX11Window right({1100, 450, 600, 420}, 0x30A0E0, "BlurTestRight");
  LiveApplication app;
  QQuickWindow* window = app.mainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.model().availableSources().empty() && !app.model().isBusy(); }, 20000))
      << app.model().statusMessage().toStdString();
  std::optional<CaptureSourceOption> display;
  for (const CaptureSourceOption& source : app.model().availableSources()) {
    if (!display && source.kind == CaptureSourceOption::Kind::display) display = source;
  }
  ASSERT_TRUE(display);
  app.model().setSelectedSourceID(QString::fromStdString(display->id));

  app.model().armRecordingCountdown(1, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().isRecording() || app.model().lifecycleError(); }, 20000));
  ASSERT_TRUE(app.model().isRecording()) << app.model().errorMessage().toStdString();
  const Clock::time_point recording = Clock::now();
  XTestInput input{std::nullopt};
  // Two clicks a few seconds apart, each on an edge of a window: each makes a zoom.
  const std::pair<int, int> clicks[] = {{700, 600}, {1100, 450}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Clock::time_point at = recording + std::chrono::milliseconds(1200 + 3000 * static_cast<int>(i));
    while (Clock::now() < at) QTest::qWait(5);
    input.moveTo(clicks[i].first, clicks[i].second);
    input.click(1);
  }
  while (Clock::now() < recording + std::chrono::milliseconds(7500)) QTest::qWait(5);
  app.model().stopRecording();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().editorWorkspace() != nullptr && !app.model().isBusy(); }, 30000))
      << app.model().errorMessage().toStdString();
  ASSERT_TRUE(app.model().activeProjectURL().has_value());
  const ProjectPackage package = ProjectPackage::load(*app.model().activeProjectURL());
  const ZoomTrack zooms = package.loadEdits().timeline.zoomTrack;
  ASSERT_FALSE(zooms.segments.empty());

  const std::optional<std::filesystem::path> cinematic = exportWith(app, EditorWorkflowShortcutID::blurCinematic);
  ASSERT_TRUE(cinematic) << app.model().errorMessage().toStdString();
  const std::optional<std::filesystem::path> off = exportWith(app, EditorWorkflowShortcutID::blurOff);
  ASSERT_TRUE(off) << app.model().errorMessage().toStdString();
  ASSERT_NE(*cinematic, *off);

  const std::vector<::zividadaz::testing::PictureDifference> differences =
      ::zividadaz::testing::lumaDifferences(*cinematic, *off);
  ASSERT_GT(differences.size(), 60u);

  // The application's camera over each frame's shutter ("Cinematic": half a frame).
  const CameraAnimator animator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  const ZoomTrackIndex index(zooms);
  const double frameSeconds = differences[1].seconds - differences[0].seconds;
  ASSERT_GT(frameSeconds, 0);
  const double halfShutter = 0.5 * frameSeconds / 2;
  double largestAtRest = 0;
  double smallestMoving = 1e9;
  int moving = 0;
  for (const ::zividadaz::testing::PictureDifference& picture : differences) {
    const double t = picture.seconds;
    const CameraTransform before = animator.transform(std::max(t - halfShutter, 0.0), index);
    const CameraTransform after = animator.transform(t + halfShutter, index);
    if (before == after && before == animator.transform(t, index)) {
      largestAtRest = std::max(largestAtRest, picture.meanLuma);
    } else if (std::abs(after.scale - before.scale) > 0.04) {
      // Clearly moving: the middle of a ramp.
      smallestMoving = std::min(smallestMoving, picture.meanLuma);
      ++moving;
    }
  }
  EXPECT_GT(moving, 5);
  // The pictures at rest are the same; the encoder, which looks ahead and refers back, leaves a
  // few samples of their neighbours' difference in them (well under a hundredth of a level).
  EXPECT_LT(largestAtRest, 0.005);
  EXPECT_GT(smallestMoving, 0.05);
}

}  // namespace recorded_take_motion_blur_view_test
}  // namespace zividadaz::app
