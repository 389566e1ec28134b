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
         cornerRadius == other.cornerRadius && stage == other.stage;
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
  layout.stage = {0, 0, layout.outputWidth, layout.outputHeight};
  return layout;
}

namespace {

// Where a window of `length` starts on an axis of the framed picture [low, high) when centred on
// `focus`, as far as the picture allows; `rest` when it cannot move.
double windowStart(double focus, double length, double low, double high, double rest) {
  const double room = high - low - length;
  if (!(room > 1e-9) || !std::isfinite(focus)) return rest;
  return std::clamp(focus - length / 2, low, low + room);
}

// Whole output pixels for a shift of `framed` framed pixels at `scale`, within what an int holds.
int wholePixels(double framed, double scale) {
  const double pixels = std::round(framed * scale);
  return std::isfinite(pixels) ? static_cast<int>(std::clamp(pixels, -1.0e8, 1.0e8)) : 0;
}

// Where camera centre `center` lies on the framed picture: the focus stays put under the zoom, so
// it is where the crop and the fit take it.
Vec2 focusOnFramed(const FrameLayout& layout, Vec2 center) {
  const Vec2 focus = resolvedCameraFocus(center, {0, 0, layout.source.width, layout.source.height});
  const double fitX = layout.crop.width > 0 ? layout.fitted.width / layout.crop.width : 1;
  const double fitY = layout.crop.height > 0 ? layout.fitted.height / layout.crop.height : 1;
  return {layout.fitted.x + (focus.x - layout.crop.x) * fitX, layout.fitted.y + (focus.y - layout.crop.y) * fitY};
}

// The window's shift from its place at rest, in framed pixels, when centred on camera centre
// `center`.
Vec2 fullPan(const FrameLayout& layout, Vec2 center) {
  const Vec2 focus = focusOnFramed(layout, center);
  const Rect2D& w = layout.window;
  const Rect2D& f = layout.framed;
  return {windowStart(focus.x, w.width, f.minX(), f.maxX(), w.x) - w.x,
          windowStart(focus.y, w.height, f.minY(), f.maxY(), w.y) - w.y};
}

}  // namespace

void FrameLayout::allowPanTo(Vec2 center) {
  const Vec2 shift = fullPan(*this, center);
  const int dx = wholePixels(shift.x, outputScaleX);
  const int dy = -wholePixels(shift.y, outputScaleY);  // rows run down
  const int left = std::min(stage.x, dx);
  const int top = std::min(stage.y, dy);
  const int right = std::max(stage.x + stage.width, dx + outputWidth);
  const int bottom = std::max(stage.y + stage.height, dy + outputHeight);
  stage = {left, top, right - left, bottom - top};
}

FrameLayout::Pan FrameLayout::pan(const CameraPose& pose) const {
  const bool still = stage == graphics::PixelRect{0, 0, outputWidth, outputHeight};
  if (still || !(pose.reach > 0)) return {};
  const double reach = std::min(pose.reach, 1.0);
  const Vec2 shift = fullPan(*this, pose.transform.center);
  const int dx = wholePixels(reach * shift.x, outputScaleX);
  const int dy = -wholePixels(reach * shift.y, outputScaleY);
  return {std::clamp(dx, stage.x, stage.x + stage.width - outputWidth),
          std::clamp(dy, stage.y, stage.y + stage.height - outputHeight)};
}

FrameLayout FrameLayout::panned(Pan pan) const {
  FrameLayout moved = *this;
  if (pan == Pan{}) return moved;
  moved.window.x += pan.x / outputScaleX;
  moved.window.y -= pan.y / outputScaleY;
  return moved;
}

FrameLayout FrameLayout::staged() const {
  if (stage == graphics::PixelRect{0, 0, outputWidth, outputHeight}) return *this;
  FrameLayout whole = *this;
  whole.window = {window.x + stage.x / outputScaleX, window.y - (stage.y + stage.height - outputHeight) / outputScaleY,
                  stage.width / outputScaleX, stage.height / outputScaleY};
  whole.outputWidth = stage.width;
  whole.outputHeight = stage.height;
  whole.stage = {0, 0, stage.width, stage.height};
  return whole;
}

Vec2 FrameLayout::focusInOutput(const CameraTransform& camera, Pan pan) const {
  const Rect2D w = panned(pan).window;
  const Vec2 focus = focusOnFramed(*this, camera.center);
  const double x = (focus.x - w.x) / std::max(w.width, 1e-9);
  const double y = (focus.y - w.y) / std::max(w.height, 1e-9);
  return {std::isnan(x) ? 0.5 : std::clamp(x, 0.0, 1.0), std::isnan(y) ? 0.5 : std::clamp(y, 0.0, 1.0)};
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
