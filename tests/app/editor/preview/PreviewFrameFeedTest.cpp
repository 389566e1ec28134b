// The frame feed: notices from renderer threads reach the main thread, folded per burst.
#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include "app/editor/preview/PreviewFrameFeed.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace preview_frame_feed_test {

using zividadaz::app::testing::waitFor;

TEST(PreviewFrameFeedTest, PostsFromAnotherThreadAreAnnouncedOnTheMainThreadOncePerBurst) {
  auto mailbox = std::make_shared<render::PreviewFrameMailbox>();
  PreviewFrameFeed feed(mailbox);
  int notices = 0;
  bool onMainThread = true;
  QObject::connect(&feed, &PreviewFrameFeed::frameReady, [&] {
    ++notices;
    onMainThread = onMainThread && QThread::currentThread() == feed.thread();
  });

  std::thread renderer([&] {
    const media::VideoFrame frame = zividadaz::testing::uniformFrame(8, 8, 0xFF00FF00u);
    for (int i = 0; i < 500; ++i) mailbox->post(frame);
  });
  renderer.join();
  EXPECT_EQ(notices, 0);  // nothing runs on the posting thread
  ASSERT_TRUE(waitFor([&] { return notices > 0; }));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(onMainThread);
  ASSERT_TRUE(mailbox->take().has_value());

  // The next post after a notice was handled is announced again.
  mailbox->post(zividadaz::testing::uniformFrame(8, 8, 0xFF0000FFu));
  EXPECT_TRUE(waitFor([&] { return notices == 2; }));
}

TEST(PreviewFrameFeedTest, APostAfterTheFeedWentIsIgnored) {
  auto mailbox = std::make_shared<render::PreviewFrameMailbox>();
  int notices = 0;
  {
    PreviewFrameFeed feed(mailbox);
    QObject::connect(&feed, &PreviewFrameFeed::frameReady, [&] { ++notices; });
    mailbox->post(zividadaz::testing::uniformFrame(8, 8, 0xFF00FF00u));  // queued, never delivered
  }
  mailbox->post(zividadaz::testing::uniformFrame(8, 8, 0xFF00FF00u));
  QCoreApplication::processEvents();
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(mailbox->take().has_value());  // the frames themselves stay for whoever takes them
}

}  // namespace preview_frame_feed_test
}  // namespace zividadaz::app
