#pragma once

#include <functional>
#include <optional>

namespace zividadaz::app {

// The breathing of a pulsing view: while active (and the user has not asked to reduce motion) it
// swings between rest (scale 1, opacity 1) and the pulsed look (scale 1.08, opacity 0.72) and
// back, each way an ease-in-out of 0.9 s, forever. Turning it inactive, or reducing motion, puts
// it at rest at once. Changes of the initial values are not replayed: only `appear` starts it.
// The clock is injected (seconds, monotonic) so the swing can be checked without waiting.
class PulseEffectState {
 public:
  using Clock = std::function<double()>;

  static constexpr double kPulsedScale = 1.08;
  static constexpr double kPulsedOpacity = 0.72;
  static constexpr double kHalfPeriodSeconds = 0.9;

  explicit PulseEffectState(Clock clock);

  // The content is shown with these values.
  void appear(bool isActive, bool reduceMotion);
  void setActive(bool isActive);
  void setReduceMotion(bool reduceMotion);

  // Whether the repeating swing runs.
  bool isPulsing() const { return startedAt_.has_value(); }

  // How far towards the pulsed look the content is now: 0 at rest, 1 fully pulsed.
  double amount() const;
  double scale() const { return 1 + (kPulsedScale - 1) * amount(); }
  double opacity() const { return 1 + (kPulsedOpacity - 1) * amount(); }

 private:
  void start();
  void stop() { startedAt_.reset(); }

  Clock clock_;
  bool isActive_ = false;
  bool reduceMotion_ = false;
  std::optional<double> startedAt_;
};

}  // namespace zividadaz::app
