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

}  // namespace zividadaz
