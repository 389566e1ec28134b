#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

namespace zividadaz::app {

// The arithmetic of the compact stepper over a closed range [lower, upper], for doubles and for
// 64-bit integers. The caller owns the value: these functions only say what to show and what to
// store after an action. A stored value outside the range is shown and stepped from clamped;
// every value handed back is inside the range.
template <class Value>
  requires std::same_as<Value, double> || std::same_as<Value, std::int64_t>
struct CompactStepperLogic {
  Value lower{};
  Value upper{};
  Value step{};

  // Bounds given the wrong way round are put in order, so the range is never empty.
  static CompactStepperLogic make(Value lower, Value upper, Value step) {
    return {std::min(lower, upper), std::max(lower, upper), step};
  }

  // A value not a number (doubles) counts as the lower bound.
  Value clamp(Value value) const {
    if constexpr (std::same_as<Value, double>) {
      if (std::isnan(value)) return lower;
    }
    return std::min(std::max(value, lower), upper);
  }

  bool canDecrement(Value stored) const { return clamp(stored) > lower; }
  bool canIncrement(Value stored) const { return clamp(stored) < upper; }

  // A step that would pass a bound lands exactly on it, also where the plain sum would leave the
  // integer type.
  Value decremented(Value stored) const { return advanced(clamp(stored), Direction::down); }
  Value incremented(Value stored) const { return advanced(clamp(stored), Direction::up); }

  // What choosing a preset stores: its value, or the nearest bound when it lies outside.
  Value presetChoice(Value preset) const { return clamp(preset); }

  // Exact equality with the shown value: a preset that differs by rounding error, or lies outside
  // the range, is not selected.
  bool isPresetSelected(Value stored, Value preset) const { return clamp(stored) == preset; }

 private:
  enum class Direction { down, up };

  Value advanced(Value from, Direction direction) const {
    if constexpr (std::same_as<Value, double>) {
      return clamp(direction == Direction::up ? from + step : from - step);
    } else {
      Value result{};
      const bool overflowed = direction == Direction::up ? __builtin_add_overflow(from, step, &result)
                                                         : __builtin_sub_overflow(from, step, &result);
      if (!overflowed) return clamp(result);
      // The true result lies beyond the type's limit, so beyond the bound on that side.
      const bool wentUp = (direction == Direction::up) == (step > 0);
      return wentUp ? upper : lower;
    }
  }
};

using DoubleStepperLogic = CompactStepperLogic<double>;
using IntegerStepperLogic = CompactStepperLogic<std::int64_t>;

}  // namespace zividadaz::app
