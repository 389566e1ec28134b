#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

#include <cstdint>
#include <memory>

#include "app/editor/preview/PreviewFrameFeed.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"

namespace zividadaz::app {

// Shows the newest picture of a `PreviewFrameFeed`, fitted into the item (aspect kept, centred).
// The frame is read from the mailbox, where it stays for every other item showing the same feed,
// and uploaded as this item's own texture in the scene graph's sync step on the render thread,
// straight from the frame's shared pixels: no copy, and the main thread never touches them. An item
// made while a picture is already there shows it at once. Nothing is drawn until a first frame
// arrives; a frame of another size simply makes a texture of that size.
//
// Properties are set on the main thread. The item keeps its own reference to the mailbox, so a
// feed destroyed while frames are still posted leaves the item showing its last picture.
class PreviewFrameItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::PreviewFrameFeed* feed READ feed WRITE setFeed NOTIFY feedChanged)

 public:
  explicit PreviewFrameItem(QQuickItem* parent = nullptr);
  ~PreviewFrameItem() override;

  PreviewFrameFeed* feed() const { return feed_; }
  void setFeed(PreviewFrameFeed* feed);

 signals:
  void feedChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

 private:
  QPointer<PreviewFrameFeed> feed_;
  QMetaObject::Connection frameReadyConnection_;
  // Set on the main thread; read in the sync step, while the main thread waits.
  std::shared_ptr<render::PreviewFrameMailbox> mailbox_;
  bool feedReplaced_ = false;
  // The picture on screen, kept so a node made again (new window, scene graph reset) shows it
  // without waiting for the next post. Sync step only.
  media::VideoFrame shown_;
  std::uint64_t shownNumber_ = 0;  // the mailbox's number of `shown_`
};

}  // namespace zividadaz::app
