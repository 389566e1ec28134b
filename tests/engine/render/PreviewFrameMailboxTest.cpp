#include "engine/render/PreviewFrameMailbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace zividadaz::render {
namespace preview_frame_mailbox_test {

media::VideoFrame frameAt(std::int64_t pts) {
  media::VideoFrame frame = media::VideoFrame::allocate(2, 2);
  frame.setTime(pts, AVRational{1, 30});
  return frame;
}

TEST(PreviewFrameMailboxTest, TheNewestUntakenFrameWinsAndIsTakenOnce) {
  PreviewFrameMailbox mailbox;
  EXPECT_FALSE(mailbox.take().has_value());

  mailbox.post(frameAt(1));
  mailbox.post(frameAt(2));
  const auto taken = mailbox.take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->pts(), 2);
  EXPECT_FALSE(mailbox.take().has_value());
}

TEST(PreviewFrameMailboxTest, EveryPostNoticesWithoutHoldingTheLock) {
  PreviewFrameMailbox mailbox;
  int notices = 0;
  // Taking inside the notice would deadlock if the lock were still held.
  mailbox.setOnPosted([&] {
    ++notices;
    EXPECT_TRUE(mailbox.take().has_value());
  });
  mailbox.post(frameAt(1));
  std::jthread other([&] { mailbox.post(frameAt(2)); });
  other.join();
  EXPECT_EQ(notices, 2);
}

}  // namespace preview_frame_mailbox_test
}  // namespace zividadaz::render
