#pragma once

#include <functional>

namespace zividadaz::app {

// An item whose picture can be painted ahead of its first frame, away from the window's sync step:
// the job paints what the item would paint at its present size and look, at `devicePixelRatio`,
// into the process-wide cache where the item looks first when it paints. Jobs run on any thread.
// An item that needs nothing (no area, or its picture is in the cache already) gives no job.
class PreparablePicture {
 public:
  virtual ~PreparablePicture() = default;

  virtual std::function<void()> pictureJob(double devicePixelRatio) const = 0;
};

}  // namespace zividadaz::app
