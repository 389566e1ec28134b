#pragma once

#include <string>

#include "engine/planning/CameraAnimator.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz::bench {

// Our camera's zoom written for the programs the export bench compares with, so that they do the
// same job: the same segments, focus points, scales, ramp lengths and easing curves.
//
// ffmpeg's form is three expressions of the frame's time `t` in seconds, for a picture scaled by
// `scale` and then cropped back to its size: `scale` is 1 between segments; `left` and `top` are
// the share of the spare width and height (the scaled size less the picture's) that lies left of
// and above the window. Zooming about a fixed point f (normalised, y up as the segments store it)
// puts the window's left edge at f.x of the spare width and its top at 1 - f.y of the spare height.
struct FfmpegZoomExpressions {
  std::string scale;
  std::string left;
  std::string top;
};

// Throws std::invalid_argument for enabled segments that overlap: the camera blends those, which
// these sums do not.
FfmpegZoomExpressions ffmpegZoomExpressions(const ZoomTrack& track, const CameraAnimator& animator);

// The largest difference, in zoom factor and in focus share, between the expressions and the
// camera at every frame time n / framesPerSecond below `seconds` (the focus only where the camera
// zooms). Throws std::runtime_error when ffmpeg cannot evaluate an expression.
double largestZoomDifference(const FfmpegZoomExpressions& expressions, const ZoomTrack& track,
                             const CameraAnimator& animator, double seconds, double framesPerSecond);

// melt's affine `rect` for a width × height picture over frames [0, frames): a keyframe at every
// frame where the camera moves or starts or stops moving, linear in between (so at rest and at
// full zoom), each frame's rectangle where the camera puts the whole picture.
std::string meltZoomRect(const ZoomTrack& track, const CameraAnimator& animator, int frames, double framesPerSecond,
                         int width, int height);

}  // namespace zividadaz::bench
