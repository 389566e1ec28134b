#pragma once

#include "engine/planning/CameraTransform.h"
#include "engine/timeline/styles/CameraPiPStyle.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// Where the camera picture sits over the video and how round its corners are. Rectangles are in a
// y-up space: the canvas's top edge is its maxY, so a top anchor lies at maxY. The style's
// `enabled` flag is not read; whether to draw is the caller's decision. Stateless; callable from
// any thread.
struct CameraPiPLayoutResolver {
  // The fixed layout keeps the picture in the style's corner. The focus-aware layout glides it,
  // the more the camera zooms in, towards the corner diagonally away from the camera's centre,
  // 12% narrower and 1.5% of the shorter side further in at full reaction.
  Rect2D rect(const Rect2D& canvas, const CameraPiPStyle& style, const CameraTransform& camera) const;

  // Half the shorter side for a circle, `cornerRadiusFraction` of it for a rounded rectangle.
  double cornerRadius(const Rect2D& rect, const CameraPiPStyle& style) const;
};

}  // namespace zividadaz
