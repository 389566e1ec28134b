#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

namespace zividadaz {

// The capture-clock time (microseconds of CLOCK_MONOTONIC) at which a recording's movie begins,
// shared by the screen movie's writer, which learns it from its first sample, and the recorders
// of the files beside the movie, which start theirs at the same instant. Set once; any thread.
class RecordingClockZero {
 public:
  // The first call wins: the movie has one zero.
  void set(std::int64_t microseconds) noexcept {
    std::int64_t unset = kUnset;
    value_.compare_exchange_strong(unset, microseconds);
  }
  std::optional<std::int64_t> get() const noexcept {
    const std::int64_t value = value_.load();
    if (value == kUnset) return std::nullopt;
    return value;
  }

 private:
  static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();
  std::atomic<std::int64_t> value_{kUnset};
};

}  // namespace zividadaz
