#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QQuickItem;

namespace zividadaz::app {

// Paints the pictures of an item tree ahead, on a worker of its own, so that the tree's first
// frame in a window finds them in the shared caches instead of painting them in its sync step
// (a large shadowed card or a blurred wallpaper takes milliseconds). `prepare` is called on the
// Qt main thread, which reads the items; the worker only paints values copied from them.
class PicturePreparation {
 public:
  PicturePreparation();
  ~PicturePreparation();
  PicturePreparation(const PicturePreparation&) = delete;
  PicturePreparation& operator=(const PicturePreparation&) = delete;

  // Queues the picture of every PreparablePicture in `root`'s tree (`root` included) that is not
  // painted yet, for a window of `devicePixelRatio`; `done` runs on the worker once they (and
  // what was queued before) are painted. Returns how many pictures were queued.
  std::size_t prepare(const QQuickItem& root, double devicePixelRatio, std::function<void()> done = {});

 private:
  void run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::jthread worker_;  // last: stopped and joined before the queue goes
};

}  // namespace zividadaz::app
