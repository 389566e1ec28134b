#include "app/editor/preview/PreviewFrameItem.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <bit>
#include <optional>

namespace zividadaz::app {
namespace {

// A premultiplied BGRA frame is, read as native 32-bit words, premultiplied 0xAARRGGBB: Qt's
// ARGB32_Premultiplied on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "BGRA frames are shown as ARGB32 words");

void releaseFrameReference(void* frame) { delete static_cast<media::VideoFrame*>(frame); }

// The frame's own pixels behind a read-only image: no copy. The image holds a reference to the
// frame until the scene graph has uploaded it and lets it go.
QImage imageOverFrame(const media::VideoFrame& frame) {
  return QImage(frame.data(), frame.width(), frame.height(), frame.stride(), QImage::Format_ARGB32_Premultiplied,
                releaseFrameReference, new media::VideoFrame(frame));
}

QRectF fittedFrameRect(QSizeF picture, QSizeF into) {
  const QSizeF size = picture.scaled(into, Qt::KeepAspectRatio);
  return {(into.width() - size.width()) / 2, (into.height() - size.height()) / 2, size.width(), size.height()};
}

}  // namespace

PreviewFrameItem::PreviewFrameItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
}

PreviewFrameItem::~PreviewFrameItem() = default;

void PreviewFrameItem::setFeed(PreviewFrameFeed* feed) {
  if (feed_ == feed) return;
  disconnect(frameReadyConnection_);
  feed_ = feed;
  mailbox_ = feed != nullptr ? feed->mailbox() : nullptr;
  feedReplaced_ = true;
  if (feed != nullptr) {
    frameReadyConnection_ = connect(feed, &PreviewFrameFeed::frameReady, this, &QQuickItem::update);
  }
  update();
  emit feedChanged();
}

QSGNode* PreviewFrameItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
  auto* node = static_cast<QSGSimpleTextureNode*>(oldNode);
  if (feedReplaced_) {
    // Another feed's picture must not stand in for this one's.
    shown_ = media::VideoFrame();
    shownNumber_ = 0;
    feedReplaced_ = false;
    delete node;
    node = nullptr;
  }
  bool fresh = false;
  if (mailbox_) {
    // Left in the mailbox: another view of the same preview shows this very picture too.
    if (std::optional<render::PreviewFrameMailbox::Numbered> newer = mailbox_->newerThan(shownNumber_)) {
      shownNumber_ = newer->number;
      // The same pixels again (a redraw over an unchanged picture) keep the texture: while this
      // item holds the frame its buffer cannot be reused, so the same buffer is the same picture.
      if (!newer->frame.empty() && newer->frame.data() != shown_.data()) {
        shown_ = std::move(newer->frame);
        fresh = true;
      }
    }
  }
  QQuickWindow* window = this->window();
  const QSizeF size(width(), height());
  if (shown_.empty() || size.isEmpty() || window == nullptr) {
    delete node;
    return nullptr;
  }
  if (node == nullptr) {
    node = new QSGSimpleTextureNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
  }
  if (fresh || node->texture() == nullptr) {
    // Not in the atlas (a whole frame is far too big for it); premultiplied alpha kept, since the
    // framing may leave parts of the frame clear.
    QSGTexture* texture = window->createTextureFromImage(imageOverFrame(shown_));
    if (texture == nullptr) {  // the scene graph is not ready yet; the next update tries again
      delete node;
      return nullptr;
    }
    node->setTexture(texture);
  }
  node->setRect(fittedFrameRect(QSizeF(shown_.width(), shown_.height()), size));
  return node;
}

}  // namespace zividadaz::app
