#pragma once

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
#include <libavutil/rational.h>
}

namespace zividadaz::media {

// Media time is integer ticks of a rational time base from the demuxer or grabber to the muxer;
// seconds as doubles exist only where an interface takes seconds, and are turned into ticks once,
// here. Durations are never summed as doubles.

// The time base of the steady clock's readings in microseconds.
inline constexpr AVRational kMicrosecondTimeBase{1, 1000000};

// The nearest tick to `seconds` (halves away from zero). Non-finite seconds give AV_NOPTS_VALUE.

inline std::int64_t ticksFromSeconds(double seconds, AVRational timeBase) noexcept {
  if (!std::isfinite(seconds) || timeBase.num <= 0 || timeBase.den <= 0) return AV_NOPTS_VALUE;
  const double ticks = std::round(seconds * timeBase.den / timeBase.num);
  if (!(std::fabs(ticks) < 9.0e18)) return AV_NOPTS_VALUE;
  return static_cast<std::int64_t>(ticks);
}

// Seconds of a tick count, for the interfaces that speak seconds.
inline double secondsFromTicks(std::int64_t ticks, AVRational timeBase) noexcept {
  return static_cast<double>(ticks) * timeBase.num / timeBase.den;
}

// The same instant in another time base, rounded to the nearest tick; AV_NOPTS_VALUE stays so.
inline std::int64_t rescaleTicks(std::int64_t ticks, AVRational from, AVRational to) noexcept {
  if (ticks == AV_NOPTS_VALUE) return AV_NOPTS_VALUE;
  return av_rescale_q_rnd(ticks, from, to, static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

// The time base of output frames at `framesPerSecond` (1/fps, reduced): frame k is at exactly k ticks.
inline AVRational frameTimeBase(AVRational framesPerSecond) noexcept { return av_inv_q(framesPerSecond); }

}  // namespace zividadaz::media
