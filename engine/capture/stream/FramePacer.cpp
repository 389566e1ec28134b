#include "engine/capture/stream/FramePacer.h"

#include <algorithm>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace zividadaz {
namespace {

constexpr AVRational kNanoseconds{1, 1'000'000'000};

}  // namespace

FramePacer::Clock::time_point FramePacer::deadline(std::int64_t frame) const noexcept {
  if (!paced()) return start_;
  return start_ + std::chrono::nanoseconds(av_rescale_q(frame, interval_, kNanoseconds));
}

std::int64_t FramePacer::nextFrame(std::int64_t frame, Clock::time_point now) const noexcept {
  if (!paced() || now <= start_) return frame + 1;
  const std::int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_).count();
  const std::int64_t latest = av_rescale_q_rnd(elapsed, kNanoseconds, interval_, AV_ROUND_DOWN);
  return std::max(frame + 1, latest);
}

}  // namespace zividadaz
