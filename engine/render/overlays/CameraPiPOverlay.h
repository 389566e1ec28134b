#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/planning/CameraPiPLayoutResolver.h"
#include "engine/planning/CameraTransform.h"
#include "engine/render/composition/CameraCompositeContext.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// The plate behind a camera tile `rect` (y-up) with corner radius `cornerRadius`: the tile grown
// by 6 % of its width left and right and 6 % of its height below and above, its corners
// 8 % of the tile's shorter side rounder.
struct CameraPlateShape {
  Rect2D rect;
  double cornerRadius = 0;
};
CameraPlateShape cameraPlateShape(const Rect2D& rect, double cornerRadius);

// The camera picture-in-picture of an export: the camera frame of each instant fitted into a
// rounded or round tile with a soft shadow 3 pixels down, an optional plate or glow behind it and
// a light wash over it, drawn straight into output frames. The tile belongs to the output's own
// frame (the window onto the framed picture at rest), so it stays whole in every aspect and does
// not move when the window follows the camera; a focus-aware tile keeps away from where the
// camera's focus shows in that frame. Everything but the camera picture
// (shadow and backdrop) depends only on the tile's rectangle and is made once per rectangle and
// kept for the export. Any number of render workers draw with one overlay at once.
class CameraPiPOverlay {
 public:
  CameraPiPOverlay(const FrameLayout& layout, CameraCompositeContext context);
  CameraPiPOverlay(const CameraPiPOverlay&) = delete;
  CameraPiPOverlay& operator=(const CameraPiPOverlay&) = delete;

  // The tile on the framed picture (y-up, placed in the window at rest) for `camera` when the
  // frame's window has moved by `pan`.
  Rect2D tileRect(const CameraTransform& camera, FrameLayout::Pan pan = {}) const;

  // Draws the camera frame of source time `sourceSeconds` over `frame` (the layout's output
  // size); nothing when the style is disabled, the sampler has no frame or the tile is 1 pixel
  // or less.
  void draw(graphics::BgraView frame, double sourceSeconds, const CameraTransform& camera,
            FrameLayout::Pan pan = {}) const;

  // The drawing of `draw` with the camera frame `picture` given.
  void drawTile(graphics::BgraView frame, graphics::ConstBgraView picture, const CameraTransform& camera,
                FrameLayout::Pan pan = {}) const;

 private:
  struct Decor;
  struct TileFilter;
  std::shared_ptr<const Decor> decorFor(const Rect2D& framedRect, double radius) const;
  std::shared_ptr<const TileFilter> filterFor(const Decor& decor, int pictureWidth, int pictureHeight) const;
  void drawPicture(graphics::BgraView frame, graphics::ConstBgraView picture, const Decor& decor) const;

  FrameLayout layout_;
  CameraCompositeContext context_;
  CameraPiPLayoutResolver resolver_;

  static constexpr std::size_t kDecorCapacity = 16;
  mutable std::mutex mutex_;  // guards decors_ and filters_ only; their entries are made outside it
  mutable std::vector<std::shared_ptr<const Decor>> decors_;
  mutable std::vector<std::shared_ptr<const TileFilter>> filters_;
};

}  // namespace zividadaz
