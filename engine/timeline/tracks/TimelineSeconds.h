#pragma once

#include <compare>
#include <type_traits>

namespace zividadaz {

// A time in seconds on one time line, kept apart from times on any other: source time (the
// recorded movie's own clock) and edited time (after the speed regions) differ wherever a region
// plays faster or slower, so a value of one must never be passed where the other is meant.
//
// Built only explicitly from a double and read through `seconds()`. Within one time line a time
// moves by a length in seconds and two times give the length between them; adding two times or
// mixing time lines does not compile. A plain double underneath: free to copy, constexpr, and
// NaN compares as a double does.
template <class TimeLine>
class TimelineSeconds {
 public:
  constexpr TimelineSeconds() noexcept = default;
  constexpr explicit TimelineSeconds(double seconds) noexcept : seconds_(seconds) {}

  constexpr double seconds() const noexcept { return seconds_; }

  friend constexpr bool operator==(const TimelineSeconds&, const TimelineSeconds&) = default;
  friend constexpr std::partial_ordering operator<=>(const TimelineSeconds&, const TimelineSeconds&) = default;

  friend constexpr TimelineSeconds operator+(TimelineSeconds time, double lengthSeconds) noexcept {
    return TimelineSeconds(time.seconds_ + lengthSeconds);
  }
  friend constexpr TimelineSeconds operator-(TimelineSeconds time, double lengthSeconds) noexcept {
    return TimelineSeconds(time.seconds_ - lengthSeconds);
  }
  // The length from `from` to `to`, in seconds of this time line.
  friend constexpr double operator-(TimelineSeconds to, TimelineSeconds from) noexcept {
    return to.seconds_ - from.seconds_;
  }

 private:
  double seconds_ = 0;
};

struct SourceTimeLine;
struct EditedTimeLine;

// Seconds of the recorded movie.
using SourceSeconds = TimelineSeconds<SourceTimeLine>;
// Seconds of the edited movie, after the speed regions.
using EditedSeconds = TimelineSeconds<EditedTimeLine>;

static_assert(std::is_trivially_copyable_v<SourceSeconds> && sizeof(SourceSeconds) == sizeof(double));

}  // namespace zividadaz
