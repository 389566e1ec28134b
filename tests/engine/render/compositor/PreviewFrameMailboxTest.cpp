#include "engine/render/compositor/PreviewFrameMailbox.h"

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

// Two views of one preview: each reads the newest picture for itself, the same pixels, and a view
// that comes later (a window just opened) gets the picture already there.
TEST(PreviewFrameMailboxTest, EveryViewerReadsTheNewestFrameItHasNotShown) {
  PreviewFrameMailbox mailbox;
  EXPECT_FALSE(mailbox.newerThan(0).has_value());

  mailbox.post(frameAt(1));
  mailbox.post(frameAt(2));
  const auto first = mailbox.newerThan(0);
  const auto second = mailbox.newerThan(0);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first->frame.pts(), 2);
  EXPECT_EQ(first->frame.data(), second->frame.data());  // shared, not copied
  EXPECT_FALSE(mailbox.newerThan(first->number).has_value());

  // A reader taking the frame leaves it for the viewers.
  EXPECT_TRUE(mailbox.take().has_value());
  const auto late = mailbox.newerThan(0);
  ASSERT_TRUE(late.has_value());
  EXPECT_EQ(late->frame.pts(), 2);

  mailbox.post(frameAt(3));
  const auto next = mailbox.newerThan(first->number);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->frame.pts(), 3);
  EXPECT_GT(next->number, first->number);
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
