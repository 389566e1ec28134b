#pragma once

#include <cstdint>
#include <optional>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

#include "engine/media/VideoFrame.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// What the grabber knew of a frame when it took it, by the raw values the recorder relies on.
enum class CaptureFrameStatus {
  complete = 0,  // a new picture
  idle = 1,      // nothing changed; no picture
  blank = 2,
  suspended = 3,
  started = 4,   // the first picture of the stream
  stopped = 5,
};

// The grabber's per-frame information about the captured window; every part may be missing.
struct CaptureFrameInfo {
  std::optional<CaptureFrameStatus> status{};
  // Where the window's content lay on the screen, in points.
  std::optional<Rect2D> screenRect{};
  // The part of the frame that the content fills, in points.
  std::optional<Rect2D> contentRect{};
  // Pixels per point.
  std::optional<double> scaleFactor{};

  friend bool operator==(const CaptureFrameInfo&, const CaptureFrameInfo&) = default;
};

// One frame of the screen stream as the output bridge receives it. Times are on the capture
// clock (CLOCK_MONOTONIC) that the audio blocks share.
struct ScreenSample {
  // Empty when the frame carries no picture (an idle frame, for one).
  media::VideoFrame image{};
  // When the frame was taken, in ticks of `timeBase`; AV_NOPTS_VALUE makes the sample unusable.
  std::int64_t pts = AV_NOPTS_VALUE;
  AVRational timeBase{1, 1000000};
  CaptureFrameInfo info{};
};

}  // namespace zividadaz
