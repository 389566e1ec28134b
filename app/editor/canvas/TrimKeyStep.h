#pragma once

#include <Qt>

#include <optional>

namespace zividadaz::app {

// Where a key press sends a trim handle or the playhead: Left and Right move by one frame,
// Shift+Left and Shift+Right by one second, Home and End to the ends of the travel; the result is
// clamped to the travel, so a handle stops at the other handle (less the shortest trim) and at the
// take's ends. Other keys and combinations with Ctrl, Alt or Meta are not the bar's to take.
class TrimKeyStep {
 public:
  // The travel of each movable part, `lower` <= `upper`, from the take's length (not a number or
  // below 0 counts as 0) and the trim, which need not be clamped.
  struct Travel {
    double lower;
    double upper;
  };
  static Travel startTravel(double trimEnd, double duration, double minimumGap);
  static Travel endTravel(double trimStart, double duration, double minimumGap);
  static Travel playheadTravel(double duration);

  // The new time for `key`, or none for a key that is not the bar's. A frame interval that is not a
  // number, or not above 0, counts as a thirtieth of a second.
  static std::optional<double> target(int key, Qt::KeyboardModifiers modifiers, double current, Travel travel,
                                      double frameInterval);
};

}  // namespace zividadaz::app
