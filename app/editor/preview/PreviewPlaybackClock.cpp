#include "app/editor/preview/PreviewPlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {

namespace {

double secondsBetween(PreviewPlaybackClock::TimePoint from, PreviewPlaybackClock::TimePoint to) {
  return std::max(0.0, std::chrono::duration<double>(to - from).count());
}

}  // namespace

void PreviewPlaybackClock::start(double position, TimePoint now) {
  origin_ = position;
  startedAt_ = now;
  lastRead_ = now;
  shown_ = position;
  following_ = false;
  lead_ = 0;
}

double PreviewPlaybackClock::read(double deviceSeconds, TimePoint now) {
  const double elapsed = secondsBetween(lastRead_, now);
  lastRead_ = std::max(lastRead_, now);
  if (!following_) {
    shown_ = std::max(shown_, origin_ + secondsBetween(startedAt_, now));
    if (!(std::isfinite(deviceSeconds) && deviceSeconds > 0)) return shown_;
  }
  const double device = origin_ + (std::isfinite(deviceSeconds) ? std::max(deviceSeconds, 0.0) : 0.0);
  if (!following_) {
    following_ = true;
    lead_ = std::max(0.0, shown_ - device);
  }
  const double slowed = std::max(device, shown_ + kCatchUpRate * elapsed);
  shown_ = std::max(shown_, std::min(device + lead_, slowed));
  lead_ = std::max(0.0, shown_ - device);
  return shown_;
}

}  // namespace zividadaz::app
