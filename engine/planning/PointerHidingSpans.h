#pragma once

#include <optional>
#include <vector>

#include "engine/planning/CursorFrameState.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {

// How the drawn pointer of a frame is decided where the preview and the export must agree: the
// style it is drawn in, the instant it shows, and the zooms that hide it.

// The style the pointer is drawn in. When the screen movie already shows the system pointer, the
// drawn one only adds the highlight and trail around it: it must never fade for idleness, hide for
// a zoom or show another glyph than the one recorded.
CursorStyle cursorStyleForPlan(CursorStyle style, bool sourceEmbedsCursor);

// The instant whose pointer a frame at `time` (source seconds) shows: within 0...`duration`, and
// after the last pointer activity as the style's end behaviour says (hold the last state, or
// replay the last stretch of activity in a loop of at least 0.12 s).
double cursorTime(double time, double duration, std::optional<double> lastActivity, const CursorStyle& style);

// Not drawn, no highlight, no trail; where it would have been drawn stays.
void hidePointer(CursorFrameState& cursor);

// The stretches of source time in which a zoom hides the drawn pointer: every enabled segment
// that zooms in (scale above 1.0001), both ends included, merged. None unless the style asks to
// hide during zooms and the movie does not show the system pointer itself. Immutable once made.
class PointerHidingSpans {
 public:
  PointerHidingSpans() = default;
  PointerHidingSpans(const ZoomTrack& track, const CursorStyle& style, bool sourceEmbedsCursor);

  // Whether a zoom hides the pointer at `time`; O(log n) in the number of spans.
  bool hides(double time) const;

 private:
  struct Span {
    double start;
    double end;
  };
  std::vector<Span> spans_;
};

}  // namespace zividadaz
