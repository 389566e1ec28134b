#include "app/editor/preview/PreviewFrameFeed.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>

namespace zividadaz::app {

// What the posting threads hold instead of the feed: the feed may go while a post is on its way.
// The mutex keeps the feed alive for as long as a notice is being queued to it; the flag folds a
// burst of posts into one queued notice.
struct PreviewFrameFeed::Link {
  std::mutex mutex;
  PreviewFrameFeed* feed = nullptr;
  std::atomic<bool> noticeQueued{false};

  void posted() {
    if (noticeQueued.exchange(true)) return;
    std::lock_guard lock(mutex);
    if (feed == nullptr) return;
    // Queued to the feed's thread; Qt drops it if the feed is destroyed before it is delivered.
    QMetaObject::invokeMethod(
        feed,
        [this, owner = feed] {
          noticeQueued.store(false);
          emit owner->frameReady();
        },
        Qt::QueuedConnection);
  }
};

PreviewFrameFeed::PreviewFrameFeed(std::shared_ptr<render::PreviewFrameMailbox> mailbox, QObject* parent)
    : QObject(parent), mailbox_(std::move(mailbox)), link_(std::make_shared<Link>()) {
  link_->feed = this;
  if (mailbox_) {
    mailbox_->setOnPosted([link = link_] { link->posted(); });
  }
}

PreviewFrameFeed::~PreviewFrameFeed() {
  if (mailbox_) mailbox_->setOnPosted({});
  // A post that copied the notice before it was cleared still holds the link; it finds no feed.
  std::lock_guard lock(link_->mutex);
  link_->feed = nullptr;
}

}  // namespace zividadaz::app
