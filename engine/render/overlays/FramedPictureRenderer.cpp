#include "engine/render/overlays/FramedPictureRenderer.h"

namespace zividadaz {

FramedPictureRenderer::FramedPictureRenderer(const FrameLayout& layout, const FramingStyle& style,
                                             const std::filesystem::path& packageRoot,
                                             std::shared_ptr<const FramingPlate> reusedPlate)
    : layout_(layout),
      plate_(reusedPlate ? std::move(reusedPlate) : std::make_shared<const FramingPlate>(layout, style, packageRoot)) {}

void FramedPictureRenderer::resamplePicture(graphics::ConstBgraView picture, const CameraTransform& camera,
                                            FrameLayout::Pan pan, graphics::BgraView frame,
                                            graphics::ResampleScratch& scratch, graphics::LoopKind loop) const {
  if (!fits(frame) || picture.empty()) return;
  const graphics::PixelRect content = plate_->contentPixels(pan);
  if (content.empty()) return;
  const FrameLayout::SourceAxes axes = layout_.panned(pan).sourceAxes(
      camera, {static_cast<double>(picture.width), static_cast<double>(picture.height)});
  graphics::resample(picture, frame, content, axes.x, axes.y, scratch, loop);
}

void FramedPictureRenderer::render(graphics::ConstBgraView source, const CameraTransform& camera,
                                   FrameLayout::Pan pan, graphics::BgraView frame,
                                   graphics::ResampleScratch& scratch, graphics::LoopKind loop) const {
  if (!fits(frame) || source.empty()) return;
  resamplePicture(source, camera, pan, frame, scratch, loop);
  plate_->composite(frame, pan, loop);
}

}  // namespace zividadaz
