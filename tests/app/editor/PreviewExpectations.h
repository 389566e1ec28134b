#pragma once

#include <gtest/gtest.h>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "engine/support/values/Rect2D.h"
#include "engine/timeline/styles/CropRegion.h"

namespace zividadaz::testing {

// Geometry is unrounded, so its checks allow for floating-point rounding.
inline void expectRect(const Rect2D& actual, const Rect2D& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

inline void expectRegion(const CropRegion& actual, const CropRegion& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

// How many steps the workspace's session can undo, counted on a copy.
inline int undoDepth(app::EditorWorkspaceModel& model) {
  EditorSession copy = model.sessionModel().snapshot();
  int depth = 0;
  while (copy.undo()) ++depth;
  return depth;
}

}  // namespace zividadaz::testing
