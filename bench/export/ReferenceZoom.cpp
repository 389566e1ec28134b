#include "bench/export/ReferenceZoom.h"

extern "C" {
#include <libavutil/eval.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace zividadaz::bench {
namespace {

std::string exactText(double value) {
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

// The easing curve of a transition style (engine/support/values/Easing.h) applied to `p`.
std::string easingExpression(ZoomTransitionStyle style, const std::string& p) {
  switch (style) {
    case ZoomTransitionStyle::gentle:
      return "if(lt(" + p + ",0.5),16*pow(" + p + ",5),1-pow(2-2*" + p + ",5)/2)";
    case ZoomTransitionStyle::smooth:
      return "if(lt(" + p + ",0.5),4*pow(" + p + ",3),1-pow(2-2*" + p + ",3)/2)";
    case ZoomTransitionStyle::snappy:
      return "(1-pow(1-" + p + ",3))";
  }
  return "0";
}

// How long each ramp of a segment lasts, as the camera reckons it: a share of the segment, at
// least the animator's minimum, at most half the segment.
double rampSeconds(const CameraAnimator& animator, double length) {
  double ramp = length * animator.transitionFraction;
  if (ramp <= animator.minimumTransitionDuration) ramp = animator.minimumTransitionDuration;
  return std::min(ramp, length / 2);
}

std::vector<ZoomSegment> zoomingSegments(const ZoomTrack& track) {
  std::vector<ZoomSegment> segments;
  for (const ZoomSegment& segment : track.segments) {
    if (segment.enabled && segment.scale > 1 && segment.endTime > segment.startTime) segments.push_back(segment);
  }
  std::sort(segments.begin(), segments.end(),
            [](const ZoomSegment& a, const ZoomSegment& b) { return a.startTime < b.startTime; });
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const Vec2 focus = segments[index].focus;
    if (!(focus.x >= 0 && focus.x <= 1 && focus.y >= 0 && focus.y <= 1)) {
      throw std::invalid_argument("reference zoom: a focus point outside the picture's normalised square");
    }
    if (index > 0 && segments[index].startTime <= segments[index - 1].endTime) {
      throw std::invalid_argument("reference zoom: overlapping zoom segments");
    }
  }
  return segments;
}

double evaluate(const std::string& expression, double time) {
  static const char* const kNames[] = {"t", nullptr};
  const double values[] = {time};
  double result = 0;
  const int status = av_expr_parse_and_eval(&result, expression.c_str(), kNames, values, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, 0, nullptr);
  if (status < 0) throw std::runtime_error("reference zoom: ffmpeg cannot evaluate " + expression);
  return result;
}

}  // namespace

FfmpegZoomExpressions ffmpegZoomExpressions(const ZoomTrack& track, const CameraAnimator& animator) {
  FfmpegZoomExpressions expressions{"1", "0", "0"};
  for (const ZoomSegment& segment : zoomingSegments(track)) {
    const std::string start = exactText(segment.startTime);
    const std::string end = exactText(segment.endTime);
    const std::string within = "between(t," + start + "," + end + ")";
    // The ramp's progress: rising over the first ramp, falling over the last, 1 between.
    const std::string progress = "clip(min(t-" + start + "," + end + "-t)/" +
                                 exactText(rampSeconds(animator, segment.endTime - segment.startTime)) + ",0,1)";
    expressions.scale += "+" + within + "*" + exactText(segment.scale - 1) + "*" +
                         easingExpression(segment.transitionStyle, progress);
    expressions.left += "+" + within + "*" + exactText(segment.focus.x);
    expressions.top += "+" + within + "*" + exactText(1 - segment.focus.y);
  }
  return expressions;
}

double largestZoomDifference(const FfmpegZoomExpressions& expressions, const ZoomTrack& track,
                             const CameraAnimator& animator, double seconds, double framesPerSecond) {
  double largest = 0;
  for (int frame = 0; frame / framesPerSecond < seconds; ++frame) {
    const double time = frame / framesPerSecond;
    const CameraTransform camera = animator.transform(time, track);
    largest = std::max(largest, std::abs(evaluate(expressions.scale, time) - camera.scale));
    if (camera.scale > 1) {
      largest = std::max(largest, std::abs(evaluate(expressions.left, time) - camera.center.x));
      largest = std::max(largest, std::abs(evaluate(expressions.top, time) - (1 - camera.center.y)));
    }
  }
  return largest;
}

std::string meltZoomRect(const ZoomTrack& track, const CameraAnimator& animator, int frames, double framesPerSecond,
                         int width, int height) {
  zoomingSegments(track);  // the same checks as ffmpeg's form
  const auto cameraAt = [&](int frame) { return animator.transform(frame / framesPerSecond, track); };
  std::string rect;
  for (int frame = 0; frame < frames; ++frame) {
    const CameraTransform camera = cameraAt(frame);
    const bool moves = frame == 0 || frame == frames - 1 || !(cameraAt(frame - 1) == camera) ||
                       !(cameraAt(frame + 1) == camera);
    if (!moves) continue;
    const double zoom = camera.scale;
    const double spare = zoom - 1;
    char key[160];
    std::snprintf(key, sizeof(key), "%d=%.3f %.3f %.3f %.3f;", frame, -camera.center.x * width * spare,
                  -(1 - camera.center.y) * height * spare, width * zoom, height * zoom);
    rect += key;
  }
  return rect;
}

}  // namespace zividadaz::bench
