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

void EarliestReportedStart::add(std::int64_t readAt, std::int64_t firstSample) noexcept {
  reports_[next_] = {readAt, firstSample};
  next_ = (next_ + 1) % kMostReports;
  count_ = std::min(count_ + 1, kMostReports);
  while (readAt - report(0).readAt > window_) --count_;
}

std::optional<std::int64_t> EarliestReportedStart::firstSample() const noexcept {
  if (count_ == 0) return std::nullopt;
  std::int64_t earliest = report(0).firstSample;
  for (std::size_t i = 1; i < count_; ++i) earliest = std::min(earliest, report(i).firstSample);
  return earliest;
}

}  // namespace zividadaz
