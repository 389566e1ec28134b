// The editor view's state holds its window's chrome while the inspector handle is dragged and while
// the shell eases, from before the first step's layout to after the last one's.
#include <gtest/gtest.h>

#include <QQuickWindow>
#include <vector>

#include "app/design/ChromeResizeHold.h"
#include "app/editor/EditorViewState.h"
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

}  // namespace editor_view_state_chrome_hold_test
}  // namespace zividadaz::app
