// The editor view's state holds its window's chrome while the inspector handle is dragged and while
// the shell eases, from before the first step's layout to after the last one's; with a workspace,
// until the window has shown the preview's picture at the new size.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickWindow>
#include <vector>

#include "engine/media/VideoFrame.h"

#include "app/design/chrome/ChromeResizeHold.h"
#include "app/editor/workspace/EditorViewState.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_view_state_chrome_hold_test {

TEST(EditorViewStateChromeHoldTest, TheHandleDragHoldsTheChromeAroundEveryLayoutItMoves) {
  QQuickWindow window;
  window.resize(1400, 900);
  EditorViewState state;
  state.setHostWindow(&window);
  const ChromeResizeHold& hold = ChromeResizeHold::of(window);
  std::vector<bool> heldAtLayout;
  QObject::connect(&state, &EditorViewState::layoutChanged, [&] { heldAtLayout.push_back(hold.isHeld()); });

  state.dragInspectorHandle(-10);
  state.dragInspectorHandle(-20);
  EXPECT_TRUE(hold.isHeld());
  state.endInspectorHandleDrag(-30);
  EXPECT_FALSE(hold.isHeld());
  EXPECT_EQ(heldAtLayout, std::vector<bool>({true, true, true}));

  // Another host window: the old one's hold is let go, the new one's follows the drag.
  state.dragInspectorHandle(-10);
  QQuickWindow other;
  other.resize(1400, 900);
  state.setHostWindow(&other);
  EXPECT_FALSE(hold.isHeld());
  EXPECT_EQ(ChromeResizeHold::of(other).isHeld(), state.isInspectorResizing());
}

TEST(EditorViewStateChromeHoldTest, TheEasedMaximiseHoldsTheChromeUntilItEnds) {
  QQuickWindow window;
  EditorViewState state;
  state.setHostWindow(&window);
  const ChromeResizeHold& hold = ChromeResizeHold::of(window);
  state.setPreviewMaximized(true);
  EXPECT_TRUE(hold.isHeld());
  EXPECT_TRUE(zividadaz::testing::WorkspaceFixture::waitUntil([&] { return !hold.isHeld(); }));
  EXPECT_FALSE(state.isLayoutAnimating());

  state.setReduceMotion(true);
  state.setPreviewMaximized(false);
  EXPECT_FALSE(hold.isHeld());
}

// With a workspace the drag's end lets the chrome go only in the frame after the one that shows the
// preview's new picture (all held shapes repaint in one frame, which would hold the picture back),
// or after a short wait when no picture comes; a drag that starts again meanwhile keeps it held.
TEST(EditorViewStateChromeHoldTest, WithAWorkspaceTheChromeWaitsForThePreviewsNewPicture) {
  zividadaz::testing::WorkspaceFixture fixture;
  fixture.withMovie = false;
  const auto model = fixture.open();
  QQuickWindow window;
  window.resize(1400, 900);
  window.show();
  EditorViewState state;
  state.setWorkspace(model.get());
  state.setHostWindow(&window);
  ChromeResizeHold& hold = ChromeResizeHold::of(window);
  zividadaz::testing::WorkspaceFixture::runEventsFor(std::chrono::milliseconds(50));

  // A picture comes: released after a frame swapped once it had come.
  bool pictureCame = false;
  int swapsAfterPicture = 0;
  QObject::connect(model->previewFrameFeed(), &PreviewFrameFeed::frameReady, &window, [&] { pictureCame = true; });
  QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapsAfterPicture += pictureCame ? 1 : 0; });
  bool pictureBeforeRelease = false;
  int swapsBeforeRelease = 0;
  QObject::connect(&hold, &ChromeResizeHold::heldChanged, &window, [&] {
    if (hold.isHeld()) return;
    pictureBeforeRelease = pictureCame;
    swapsBeforeRelease = swapsAfterPicture;
  });
  state.dragInspectorHandle(-10);
  state.endInspectorHandleDrag(-30);
  EXPECT_TRUE(hold.isHeld());
  model->previewFrameMailbox()->post(media::VideoFrame::allocate(64, 36));
  ASSERT_TRUE(zividadaz::testing::WorkspaceFixture::waitUntil([&] {
    window.update();
    return !hold.isHeld();
  }));
  EXPECT_TRUE(pictureBeforeRelease);
  EXPECT_GE(swapsBeforeRelease, 1);

  // No picture: released after the wait.
  state.dragInspectorHandle(-10);
  QElapsedTimer waited;
  waited.start();
  state.endInspectorHandleDrag(-30);
  EXPECT_TRUE(hold.isHeld());
  ASSERT_TRUE(zividadaz::testing::WorkspaceFixture::waitUntil([&] { return !hold.isHeld(); }));
  EXPECT_GE(waited.elapsed(), 200);

  // A drag that starts while the release waits keeps the chrome held past the wait.
  state.dragInspectorHandle(-10);
  state.endInspectorHandleDrag(-30);
  state.dragInspectorHandle(-40);
  zividadaz::testing::WorkspaceFixture::runEventsFor(std::chrono::milliseconds(400));
  EXPECT_TRUE(hold.isHeld());
  state.endInspectorHandleDrag(-40);
  EXPECT_TRUE(zividadaz::testing::WorkspaceFixture::waitUntil([&] { return !hold.isHeld(); }));
}

}  // namespace editor_view_state_chrome_hold_test
}  // namespace zividadaz::app
