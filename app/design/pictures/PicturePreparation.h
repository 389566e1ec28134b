#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/threads/SerialWorker.h"

class QQuickItem;

namespace zividadaz::app {

// Paints the pictures of an item tree ahead, on a worker of its own, so that the tree's first
// frame in a window finds them in the shared caches instead of painting them in its sync step
// (a large shadowed card or a blurred wallpaper takes milliseconds). `prepare` is called on the
// Qt main thread, which reads the items; the worker only paints values copied from them.
class PicturePreparation {
 public:
  PicturePreparation();
  PicturePreparation(const PicturePreparation&) = delete;
  PicturePreparation& operator=(const PicturePreparation&) = delete;

  // Queues the picture of every PreparablePicture in `root`'s tree (`root` included) that is not
  // painted yet, for a window of `devicePixelRatio`; `done` runs on the worker once they (and
  // what was queued before) are painted. Returns how many pictures were queued.
  std::size_t prepare(const QQuickItem& root, double devicePixelRatio, std::function<void()> done = {});

 private:
  SerialWorker worker_;
};

}  // namespace zividadaz::app
