#include "engine/capture/audio/RecordStampClock.h"

#include <algorithm>

namespace zividadaz {

std::int64_t RecordStampClock::stamp(std::int64_t now, std::int64_t count, std::optional<std::int64_t> serverStamp,
                                     std::int64_t allowance) noexcept {
  count = std::max<std::int64_t>(count, 0);
  std::int64_t stamp = now - count;
  if (serverStamp) {
    stamp = *serverStamp;
  } else if (next_) {
    stamp = std::min(*next_, stamp);
  }
  // A source that hands over what it kept from before the connection reads ahead of the floor:
  // the floor then stops at the read time, which no captured sample can pass.
  const std::int64_t floor = std::min(floor_ + read_ - std::max<std::int64_t>(allowance, 0), now - count);
  stamp = std::max(stamp, floor);
  read_ += count;
  next_ = stamp + count;
  return stamp;
}

void EarliestReportedStart::add(std::int64_t readAt, std::int64_t firstSample) {
  reports_.push_back({readAt, firstSample});
  while (readAt - reports_.front().readAt > window_) reports_.pop_front();
}

std::optional<std::int64_t> EarliestReportedStart::firstSample() const noexcept {
  if (reports_.empty()) return std::nullopt;
  return std::min_element(reports_.begin(), reports_.end(), [](const Report& a, const Report& b) {
           return a.firstSample < b.firstSample;
         })->firstSample;
}

}  // namespace zividadaz
