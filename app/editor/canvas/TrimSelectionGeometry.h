#pragma once

#include <string>

namespace zividadaz::app {

// The trim bar's mapping between times and x positions, derived from the size offered to the bar.
// A handle drawn at x(t) reports t again when dragged to its own position. A duration of 1/60 s or
// less is drawn against 1/60 s; times outside the take are drawn at its ends; a time or pointer
// position that is not a number counts as the start.
class TrimSelectionGeometry {
 public:
  TrimSelectionGeometry(double width, double height, double duration, double handleWidth);

  double width() const { return width_; }
  double height() const { return height_; }
  double midY() const { return height_ / 2; }
  double handleWidth() const { return handleWidth_; }

  // Centre of a handle or the playhead at `seconds`.
  double x(double seconds) const;
  // The time under a pointer x, limited to the handles' travel; unclamped by the take's bounds
  // beyond that (the model clamps).
  double time(double pointerX) const;
  // The band between two handle centres, at least one handle wide.
  double selectionWidth(double startX, double endX) const;

  // "Start 00:00:01, end 00:00:04, keep 3.00 seconds".
  static std::string accessibilityValue(double startTime, double endTime);

 private:
  double width_;
  double height_;
  double handleWidth_;
  double safeDuration_;
  double usable_;
};

}  // namespace zividadaz::app
