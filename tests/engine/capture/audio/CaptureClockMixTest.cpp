#include "engine/capture/audio/CaptureClockMix.h"

#include <gtest/gtest.h>

#include <vector>

namespace zividadaz {
namespace capture_clock_mix_test {

// Mono, so a sample is one value.
std::vector<float> takeAll(CaptureClockMix& mix, std::int64_t upTo) {
  std::vector<float> out(64, -9.0f);
  out.resize(static_cast<std::size_t>(mix.take(out.data(), 64, upTo)));
  return out;
}

TEST(CaptureClockMixTest, SourcesAddAtTheirStampsWithSilenceWhereNonePlayed) {
  CaptureClockMix mix(1, 16);
  mix.startAt(100);
  const float a[] = {0.1f, 0.2f, 0.3f};
  const float b[] = {0.5f, 0.5f};
  mix.add(101, a, 3);
  mix.add(102, b, 2);
  EXPECT_EQ(takeAll(mix, 105), (std::vector<float>{0.0f, 0.1f, 0.7f, 0.8f, 0.0f}));
  EXPECT_EQ(mix.readPosition(), 105);
  // What was taken is gone: the ring's place is silent for the samples that reuse it.
  EXPECT_EQ(takeAll(mix, 105 + 16), std::vector<float>(16, 0.0f));
}

TEST(CaptureClockMixTest, LateAndFarAheadSamplesAreLeftOutAndSumsAreClipped) {
  CaptureClockMix mix(2, 4);
  mix.startAt(10);
  const float stereo[] = {0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f};
  // Starts two samples before the read position and reaches two beyond the window.
  mix.add(8, stereo, 6);
  mix.add(10, stereo, 1);
  // Room for 8 stereo samples.
  std::vector<float> out(16, 0.0f);
  ASSERT_EQ(mix.take(out.data(), 8, 14), 4);
  out.resize(8);
  EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f}));
  // Nothing is taken beyond `upTo`, and what lay beyond the window was not kept.
  EXPECT_EQ(mix.take(out.data(), 8, 14), 0);
  ASSERT_EQ(mix.take(out.data(), 2, 100), 2);
  EXPECT_EQ(out, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.9f, -0.9f, 0.9f, -0.9f}));
}

}  // namespace capture_clock_mix_test
}  // namespace zividadaz
