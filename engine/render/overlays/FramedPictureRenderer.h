#pragma once

#include <filesystem>
#include <memory>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/LoopKind.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/planning/CameraTransform.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/render/overlays/FramingPlate.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// The picture-shaping steps of an exported frame, in order camera zoom, crop, framing and the fit
// to the output size, done as one resample of the source into the output frame followed by the
// framing plate. Built once per export (the plate is drawn then); immutable afterwards, so every
// render worker shares one and passes its own scratch.
class FramedPictureRenderer {
 public:
  // `reusedPlate`, when given, is a plate already drawn for the same layout, style and package
  // (an earlier renderer's): it is shared instead of drawn again.
  FramedPictureRenderer(const FrameLayout& layout, const FramingStyle& style,
                        const std::filesystem::path& packageRoot,
                        std::shared_ptr<const FramingPlate> reusedPlate = nullptr);

  const FrameLayout& layout() const noexcept { return layout_; }
  const FramingPlate& plate() const noexcept { return *plate_; }
  std::shared_ptr<const FramingPlate> sharedPlate() const noexcept { return plate_; }

  // Writes the finished picture of `source` seen by `camera` into `frame`, which has the layout's
  // output size (a frame of another size is left alone), its window moved by `pan`.
  void render(graphics::ConstBgraView source, const CameraTransform& camera, FrameLayout::Pan pan,
              graphics::BgraView frame, graphics::ResampleScratch& scratch,
              graphics::LoopKind loop = graphics::LoopKind::vectorised) const;
  void render(graphics::ConstBgraView source, const CameraTransform& camera, graphics::BgraView frame,
              graphics::ResampleScratch& scratch, graphics::LoopKind loop = graphics::LoopKind::vectorised) const {
    render(source, camera, {}, frame, scratch, loop);
  }

  // Only the resample: `picture` (the source, or a frame standing for it, scaled to fill the
  // source's extent) seen by `camera`, into the content pixels of `frame` with its window moved
  // by `pan`.
  void resamplePicture(graphics::ConstBgraView picture, const CameraTransform& camera, FrameLayout::Pan pan,
                       graphics::BgraView frame, graphics::ResampleScratch& scratch,
                       graphics::LoopKind loop = graphics::LoopKind::vectorised) const;
  void resamplePicture(graphics::ConstBgraView picture, const CameraTransform& camera, graphics::BgraView frame,
                       graphics::ResampleScratch& scratch,
                       graphics::LoopKind loop = graphics::LoopKind::vectorised) const {
    resamplePicture(picture, camera, {}, frame, scratch, loop);
  }

  // Whether `frame` has the output size.
  bool fits(graphics::BgraView frame) const noexcept {
    return frame.width == layout_.outputWidth && frame.height == layout_.outputHeight && frame.data != nullptr;
  }

 private:
  FrameLayout layout_;
  std::shared_ptr<const FramingPlate> plate_;  // never null
};

}  // namespace zividadaz
