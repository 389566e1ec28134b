#pragma once

#include <cmath>

namespace zividadaz {

// A strict weak order on seconds for the stable sorts of region lists: numbers ascending (-0
// ties with +0) and every NaN after every number. Plain `<` stops being one as soon as a NaN is
// written into a field directly, and a sort given such a comparator has undefined behaviour.
inline bool secondsBefore(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

// By start time, then by identifier text (a `Uuid`'s byte order equals the order of its
// upper-case text, so no text is built).
template <class Region>
bool startThenIdBefore(const Region& a, const Region& b) {
  if (secondsBefore(a.startTime, b.startTime)) return true;
  if (secondsBefore(b.startTime, a.startTime)) return false;
  return a.id < b.id;
}

}  // namespace zividadaz
