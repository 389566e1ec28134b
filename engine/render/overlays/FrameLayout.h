#pragma once

#include "engine/graphics/AxisMap.h"
#include "engine/graphics/BgraView.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/planning/CameraTransform.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// How every frame of an export is shaped apart from its camera: the crop, the framing's content
// rectangle and the fit to the output size. Zoom, crop, fit and output scale are all scales and
// shifts along each axis, so they compose into one source-to-output map per frame and the
// picture is resampled once. Built once per export; immutable, read by any thread.
//
// Rectangles are y-up: `crop` in the source picture's space, the others in the framed picture's
// space (origin at its lower-left corner), as overlays measure them.
//
// An output of another shape than the framed picture keeps only a part of it, the window. At rest
// the window is centred; while the camera zooms it follows the camera's focus, as far as the
// framed picture allows, by the camera's own reach (`pan`). It moves in whole output pixels, so
// what is drawn once per export on the framed picture (the plate, annotations) moves with it
// unchanged. What belongs to the output's own frame (watermark, key-press chips, camera tile) is
// placed on the window at rest and never moves.
struct FrameLayout {
  // How far the window has moved from its place at rest, in output pixels (x right, y down): a
  // point of the framed picture lands this much the other way.
  struct Pan {
    int x = 0;
    int y = 0;
    friend bool operator==(const Pan&, const Pan&) = default;
  };

  Size2D source;       // the recorded picture, pixels
  Rect2D crop;         // the part of the source kept (the whole source when the crop keeps all)
  Rect2D framed;       // the framed picture: (0, 0) and the crop's size
  double padding = 0;  // effective
  Rect2D content;      // the padded rectangle the picture sits in; `framed` without padding
  Rect2D fitted;       // where the cropped picture lands inside `content` (aspect fit, centred)
  double cornerRadius = 0;  // of `content`: limited to half its shorter side only with padding
  Rect2D window;            // the part of `framed` the output shows at rest (centred, output aspect)
  // The output pixels, as placed at rest, that some panned window shows: the output frame itself
  // until `allowPanTo` widens it.
  graphics::PixelRect stage;
  int outputWidth = 1;
  int outputHeight = 1;
  double outputScaleX = 1;  // output pixels per framed pixel
  double outputScaleY = 1;

  // An output size of 0 (either side) keeps the framed picture unscaled, rounded to whole pixels.
  static FrameLayout make(Size2D source, const CropRegion& region, const FramingStyle& style, int outputWidth,
                          int outputHeight);

  // Widens `stage` to the window centred on camera centre `center` (a zoom's focus): every pan
  // of a camera blending such foci then lies within it.
  void allowPanTo(Vec2 center);
  // Where the window is for the camera `pose`: from its place at rest towards the one centred on
  // the camera's focus, by the pose's reach, rounded to whole output pixels. None at rest, and
  // none when the output has the framed picture's shape.
  Pan pan(const CameraPose& pose) const;
  // This layout with the window moved by `pan`: its maps place the framed picture as that frame
  // shows it.
  FrameLayout panned(Pan pan) const;
  // The layout of the whole stage as one output (the window at rest grown to it; `stage` starts
  // at its corner): what is drawn once for every pan.
  FrameLayout staged() const;
  // The camera's focus as a point of the output frame panned by `pan`, each component a fraction
  // of it (0 to 1, y up).
  Vec2 focusInOutput(const CameraTransform& camera, Pan pan) const;

  struct SourceAxes {
    graphics::ResampleAxis x;
    graphics::ResampleAxis y;
  };
  // Row-order maps from output pixels into a picture of size `picture` standing for the source
  // (a sampled frame of another size is scaled to fill the source's extent, centred), seen by
  // `camera`. Positions outside the crop read its edge pixels, so framing bands repeat them.
  SourceAxes sourceAxes(const CameraTransform& camera, Size2D picture) const;
  SourceAxes sourceAxes(const CameraTransform& camera) const { return sourceAxes(camera, source); }

  // From the framed picture's y-up space to output pixels in row order: overlays that size
  // themselves from the framed picture draw through these.
  graphics::AxisMap outputXFromFramed() const noexcept { return {outputScaleX, -window.x * outputScaleX}; }
  graphics::AxisMap outputRowFromFramed() const noexcept { return framedYFromOutputRows().inverse(); }
  // The other way: output pixel positions (row order) onto the framed y-up plane.
  graphics::AxisMap framedXFromOutput() const noexcept { return {1 / outputScaleX, window.x}; }
  graphics::AxisMap framedYFromOutputRows() const noexcept {
    return graphics::planeFromRows({1 / outputScaleY, window.y}, outputHeight);
  }

  // Whether an overlay placed on the framed picture lands on the same output pixels in both: the
  // framed picture, the window onto it and the output size agree. The source and the crop's place
  // in it may differ (a crop that moves keeps its size).
  bool placesOverlaysAlike(const FrameLayout& other) const noexcept;
  // Whether both have the same framing plate for one style: overlays placed alike and the same
  // padding, content rectangle, corners and stage.
  bool platesAlike(const FrameLayout& other) const noexcept;

  friend bool operator==(const FrameLayout&, const FrameLayout&) = default;
};

}  // namespace zividadaz
