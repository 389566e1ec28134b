#include "engine/media/VideoFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/media/FramePool.h"
#include "engine/media/MediaTime.h"

namespace zividadaz::media {
namespace video_frame_test {

bool alignedTo64(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer) % 64 == 0; }

TEST(VideoFrameTest, RowsStartOn64ByteBoundariesForEveryWidth) {
  FramePool pool(33, 5);
  for (const int width : {1, 15, 16, 17, 33, 1919, 1920}) {
    SCOPED_TRACE(width);
    const VideoFrame own = VideoFrame::allocate(width, 3);
    EXPECT_EQ(own.width(), width);
    EXPECT_EQ(own.height(), 3);
    EXPECT_EQ(own.stride() % 64, 0);
    EXPECT_GE(own.stride(), width * 4);
    EXPECT_TRUE(alignedTo64(own.data()));
    EXPECT_TRUE(own.isWritable());
  }
  const VideoFrame pooled = pool.acquire();
  EXPECT_EQ(pooled.stride(), 192);
  EXPECT_TRUE(alignedTo64(pooled.data()));
  EXPECT_EQ(pooled.avFrame()->format, AV_PIX_FMT_BGRA);
}

// Pools of large frames take their buffers on huge pages, whole ones or not: every row is there
// to write.
TEST(VideoFrameTest, PooledFramesOfEverySizeHoldEveryRow) {
  for (const auto& [width, height] : {std::pair{33, 5}, std::pair{600, 600}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    FramePool pool(width, height);
    VideoFrame frame = pool.acquire();
    ASSERT_EQ(frame.width(), width);
    ASSERT_EQ(frame.height(), height);
    EXPECT_TRUE(alignedTo64(frame.data()));
    EXPECT_EQ(frame.stride() % 64, 0);
    for (int y = 0; y < height; ++y) std::memset(frame.row(y), y & 0xff, static_cast<std::size_t>(frame.stride()));
    EXPECT_EQ(frame.row(height - 1)[frame.stride() - 1], (height - 1) & 0xff);
  }
}

TEST(VideoFrameTest, CopiesShareThePixelsAndOnlyTheLastHolderMayWrite) {
  VideoFrame frame = VideoFrame::allocate(4, 4);
  frame.row(1)[0] = 42;
  frame.setTime(7, {1, 30});
  std::optional<VideoFrame> copy = frame;
  EXPECT_EQ(copy->data(), frame.data());
  EXPECT_EQ(copy->row(1)[0], 42);
  EXPECT_EQ(copy->pts(), 7);
  EXPECT_EQ(av_cmp_q(copy->timeBase(), AVRational{1, 30}), 0);
  EXPECT_FALSE(frame.isWritable());
  copy.reset();
  EXPECT_TRUE(frame.isWritable());
  const VideoFrame moved = std::move(frame);
  EXPECT_TRUE(frame.empty());  // NOLINT(bugprone-use-after-move): moved-from frames are empty
  EXPECT_EQ(moved.row(1)[0], 42);
}

TEST(VideoFrameTest, APoolReusesAReturnedBufferAndFramesMayOutliveIt) {
  std::optional<FramePool> pool(std::in_place, 64, 8);
  const std::uint8_t* first = nullptr;
  {
    const VideoFrame frame = pool->acquire();
    first = frame.data();
  }
  const VideoFrame again = pool->acquire();
  EXPECT_EQ(again.data(), first);
  const VideoFrame other = pool->acquire();
  EXPECT_NE(other.data(), first);
  pool.reset();
  EXPECT_EQ(again.width(), 64);  // still valid: the buffers go when the last frame does
}

TEST(MediaTimeTest, SecondsBecomeTicksOnceAndRescaleToTheNearestTick) {
  EXPECT_EQ(ticksFromSeconds(1.5, {1, 600}), 900);
  EXPECT_EQ(ticksFromSeconds(0.1, {1, 30}), 3);
  EXPECT_EQ(ticksFromSeconds(-0.05, {1, 10}), -1);  // halves away from zero
  EXPECT_EQ(ticksFromSeconds(std::nan(""), {1, 30}), AV_NOPTS_VALUE);
  EXPECT_EQ(ticksFromSeconds(1e300, {1, 30}), AV_NOPTS_VALUE);
  EXPECT_DOUBLE_EQ(secondsFromTicks(900, {1, 600}), 1.5);
  EXPECT_EQ(rescaleTicks(1001, {1, 30000}, {1, 90000}), 3003);
  EXPECT_EQ(rescaleTicks(1, {1, 3}, {1, 2}), 1);  // 0.67 → 1
  EXPECT_EQ(rescaleTicks(AV_NOPTS_VALUE, {1, 3}, {1, 2}), AV_NOPTS_VALUE);
  EXPECT_EQ(av_cmp_q(frameTimeBase({60, 1}), AVRational{1, 60}), 0);
  EXPECT_EQ(av_cmp_q(frameTimeBase({30000, 1001}), AVRational{1001, 30000}), 0);
}

}  // namespace video_frame_test
}  // namespace zividadaz::media
