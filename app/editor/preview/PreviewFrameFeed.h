#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include <memory>

#include "engine/render/compositor/PreviewFrameMailbox.h"

namespace zividadaz::app {

// The preview renderer's mailbox as QML sees it: `frameReady` arrives on the main thread after
// frames are posted, however many were posted meanwhile (one notice per burst, not per frame). The
// frames themselves stay in the mailbox, where every item showing the feed reads the newest one on
// its render thread: one composited picture for any number of views.
//
// Lives on the main thread. Becomes the mailbox's one listener when made and stops listening when
// destroyed; a post racing the destruction on another thread is harmless.
class PreviewFrameFeed : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The preview's frame feed comes from the editor's workspace.")

 public:
  explicit PreviewFrameFeed(std::shared_ptr<render::PreviewFrameMailbox> mailbox, QObject* parent = nullptr);
  ~PreviewFrameFeed() override;
  PreviewFrameFeed(const PreviewFrameFeed&) = delete;
  PreviewFrameFeed& operator=(const PreviewFrameFeed&) = delete;

  const std::shared_ptr<render::PreviewFrameMailbox>& mailbox() const { return mailbox_; }

 signals:
  void frameReady();

 private:
  struct Link;

  std::shared_ptr<render::PreviewFrameMailbox> mailbox_;
  std::shared_ptr<Link> link_;
};

}  // namespace zividadaz::app
