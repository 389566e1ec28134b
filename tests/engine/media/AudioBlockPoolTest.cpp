#include "engine/media/AudioBlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

namespace zividadaz::media {
namespace audio_block_pool_test {

TEST(AudioBlockPoolTest, BlocksArePackedFloatOfTheAskedLength) {
  AudioBlockPool pool(48000, 2, 4800);
  for (const int samples : {1, 960, 4800}) {
    SCOPED_TRACE(samples);
    const FramePtr block = pool.acquire(samples);
    EXPECT_EQ(block->format, AV_SAMPLE_FMT_FLT);
    EXPECT_EQ(block->sample_rate, 48000);
    EXPECT_EQ(block->ch_layout.nb_channels, 2);
    EXPECT_EQ(block->nb_samples, samples);
    EXPECT_EQ(block->linesize[0], samples * 2 * static_cast<int>(sizeof(float)));
    EXPECT_EQ(block->extended_data[0], block->data[0]);
    EXPECT_EQ(block->time_base.den, 48000);
    EXPECT_TRUE(av_frame_is_writable(block.get()));
    // The whole block can be written.
    std::memset(block->data[0], 0, static_cast<std::size_t>(block->linesize[0]));
  }
}

TEST(AudioBlockPoolTest, ALengthOutsideTheBlockIsRefused) {
  AudioBlockPool pool(48000, 2, 480);
  for (const int samples : {0, -1, 481}) {
    SCOPED_TRACE(samples);
    EXPECT_THROW(pool.acquire(samples), FfmpegError);
  }
}

// The point of the pool: a block's sample memory is used again once the block is gone, and a
// block still on its way keeps its own.
TEST(AudioBlockPoolTest, SampleMemoryIsReusedOnlyAfterItsBlockIsGone) {
  AudioBlockPool pool(48000, 2, 960);
  FramePtr first = pool.acquire(960);
  const std::uint8_t* firstSamples = first->data[0];
  const FramePtr second = pool.acquire(960);
  EXPECT_NE(second->data[0], firstSamples);
  first.reset();
  const FramePtr third = pool.acquire(480);
  EXPECT_EQ(third->data[0], firstSamples);
}

TEST(AudioBlockPoolTest, BlocksOutliveThePool) {
  std::optional<AudioBlockPool> pool(std::in_place, 48000, 1, 256);
  FramePtr block = pool->acquire(256);
  pool.reset();
  auto* samples = reinterpret_cast<float*>(block->data[0]);
  for (int index = 0; index < 256; ++index) samples[index] = 0.5f;
  EXPECT_EQ(samples[255], 0.5f);
}

}  // namespace audio_block_pool_test
}  // namespace zividadaz::media
