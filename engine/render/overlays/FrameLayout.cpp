#include "engine/render/overlays/FrameLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/overlays/FrameGeometry.h"

namespace zividadaz {

using graphics::AxisMap;

bool FrameLayout::placesOverlaysAlike(const FrameLayout& other) const noexcept {
  return framed == other.framed && window == other.window && outputWidth == other.outputWidth &&
         outputHeight == other.outputHeight && outputScaleX == other.outputScaleX && outputScaleY == other.outputScaleY;
}

bool FrameLayout::platesAlike(const FrameLayout& other) const noexcept {
  return placesOverlaysAlike(other) && padding == other.padding && content == other.content &&
         cornerRadius == other.cornerRadius;
}

FrameLayout FrameLayout::make(Size2D source, const CropRegion& region, const FramingStyle& style, int outputWidth,
                              int outputHeight) {
  FrameLayout layout;
  layout.source = source;
  layout.crop = cropRect(source, region).value_or(Rect2D{0, 0, source.width, source.height});
  layout.framed = {0, 0, layout.crop.width, layout.crop.height};
  layout.padding = effectivePadding({layout.framed.width, layout.framed.height}, style.padding);
  if (layout.padding > 0) {
    const double p = layout.padding;
    layout.content = {p, p, layout.framed.width - 2 * p, layout.framed.height - 2 * p};
    layout.fitted = aspectFitRect({layout.crop.width, layout.crop.height}, layout.content);
    layout.cornerRadius = effectiveCornerRadius(layout.content, style.cornerRadius);
  } else {
    layout.content = layout.framed;
    layout.fitted = layout.framed;
    layout.cornerRadius = style.cornerRadius > 0 ? style.cornerRadius : 0;
  }
  if (outputWidth > 0 && outputHeight > 0) {
    layout.window = centerCrop(layout.framed, static_cast<double>(outputWidth) / outputHeight);
    layout.outputWidth = outputWidth;
    layout.outputHeight = outputHeight;
    layout.outputScaleX = outputWidth / std::max(layout.window.width, 1.0);
    layout.outputScaleY = outputHeight / std::max(layout.window.height, 1.0);
  } else {
    layout.window = layout.framed;
    layout.outputWidth = std::max(1, static_cast<int>(std::lround(std::min(layout.framed.width, 1.0e6))));
    layout.outputHeight = std::max(1, static_cast<int>(std::lround(std::min(layout.framed.height, 1.0e6))));
  }
  return layout;
}

namespace {

struct AxisChain {
  AxisMap fromOutput;  // output position -> picture position
  double clampMin;     // the crop's edges, as picture positions
  double clampMax;
};

// One axis, y-up: output -> framed -> cropped picture -> source (before the camera) -> source
// seen by the camera -> the picture standing for the source.
AxisChain chain(double window, double outputScale, double fitted, double fitScale, double cropOrigin,
                double cropLength, double focus, double zoom, double alignOffset, double alignScale) {
  const AxisMap framedFromOutput{1 / outputScale, window};
  const AxisMap croppedFromFramed{1 / fitScale, -fitted / fitScale};
  const AxisMap sourceFromCropped{1, cropOrigin};
  const AxisMap zoomedFromSource{1 / zoom, focus * (1 - 1 / zoom)};
  const AxisMap pictureFromZoomed{1 / alignScale, -alignOffset / alignScale};
  const AxisMap pictureFromCropped = pictureFromZoomed.after(zoomedFromSource).after(sourceFromCropped);
  return {pictureFromCropped.after(croppedFromFramed).after(framedFromOutput), pictureFromCropped.apply(0),
          pictureFromCropped.apply(cropLength)};
}

}  // namespace

FrameLayout::SourceAxes FrameLayout::sourceAxes(const CameraTransform& camera, Size2D picture) const {
  const Rect2D sourceExtent{0, 0, source.width, source.height};
  const bool zoomed = camera.scale > kNoZoomScale && std::isfinite(camera.scale);
  const double zoom = zoomed ? camera.scale : 1;
  const Vec2 focus = resolvedCameraFocus(camera.center, sourceExtent);
  // A picture of another size is scaled to fill the source's extent, centred.
  const bool sameSize = std::abs(picture.width - source.width) < 0.5 && std::abs(picture.height - source.height) < 0.5;
  const bool usable = picture.width > 0.1 && picture.height > 0.1;
  const double align = sameSize || !usable ? 1 : std::max(source.width / picture.width, source.height / picture.height);
  const double alignX = sameSize || !usable ? 0 : (source.width - picture.width * align) / 2;
  const double alignY = sameSize || !usable ? 0 : (source.height - picture.height * align) / 2;
  const double fitScale = crop.width > 0 ? fitted.width / crop.width : 1;
  const double fitScaleY = crop.height > 0 ? fitted.height / crop.height : 1;

  const AxisChain x = chain(window.x, outputScaleX, fitted.x, fitScale, crop.x, crop.width, focus.x, zoom, alignX, align);
  const AxisChain y =
      chain(window.y, outputScaleY, fitted.y, fitScaleY, crop.y, crop.height, focus.y, zoom, alignY, align);
  SourceAxes axes;
  axes.x = {x.fromOutput, x.clampMin, x.clampMax};
  const graphics::RowSpan rows = graphics::rowOrderSpan(y.clampMin, y.clampMax, picture.height);
  axes.y = {graphics::rowOrderFromYUp(y.fromOutput, outputHeight, picture.height), rows.top, rows.bottom};
  return axes;
}

}  // namespace zividadaz
