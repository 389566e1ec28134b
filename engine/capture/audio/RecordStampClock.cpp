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
  stamp = std::max(stamp, floor_ + read_ - std::max<std::int64_t>(allowance, 0));
  read_ += count;
  next_ = stamp + count;
  return stamp;
}

}  // namespace zividadaz
