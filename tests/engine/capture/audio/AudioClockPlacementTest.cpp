#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/capture/audio/AudioClockPlacement.h"

namespace zividadaz {
namespace audio_clock_placement_test {

using Placement = AudioClockPlacement::Placement;

constexpr std::int64_t kTolerance = 480;  // 10 ms at 48 kHz
constexpr std::int64_t kBlock = 960;      // 20 ms

struct Block {
  std::int64_t start;
  std::int64_t count;
  Placement expected;
};

struct Sequence {
  std::string name;
  std::int64_t origin;
  std::vector<Block> blocks;
  std::int64_t nextAfter;
};

TEST(AudioClockPlacementTest, PlacesEachBlockByItsStampBeyondTheTolerance) {
  const std::vector<Sequence> sequences = {
      {"blocks on their stamps follow on", 0, {{0, kBlock, {}}, {kBlock, kBlock, {}}, {2 * kBlock, kBlock, {}}},
       3 * kBlock},
      {"the first block is placed exactly: a late one after silence", 0, {{100, kBlock, {100, 0}}}, 100 + kBlock},
      {"the first block is placed exactly: an early one loses its front", 1024, {{1000, kBlock, {0, 24}}},
       1024 + kBlock - 24},
      {"a first block wholly before the origin is cut, and the next one placed exactly", 1024,
       {{0, 512, {0, 512}}, {600, kBlock, {0, 424}}}, 1024 + kBlock - 424},
      {"jitter within the tolerance leaves the count alone", 0,
       {{0, kBlock, {}}, {kBlock + 400, kBlock, {}}, {2 * kBlock - 450, kBlock, {}}, {3 * kBlock + 480, kBlock, {}}},
       4 * kBlock},
      {"a gap beyond the tolerance is filled with silence", 0, {{0, kBlock, {}}, {kBlock + 4800, kBlock, {4800, 0}}},
       2 * kBlock + 4800},
      {"an early stamp beyond the tolerance drops the samples already covered", 0,
       {{0, kBlock, {}}, {kBlock - 600, kBlock, {0, 600}}, {2 * kBlock - 600, kBlock, {}}}, 3 * kBlock - 600},
      {"a block wholly covered is dropped and leaves the position", 0,
       {{0, kBlock, {}}, {kBlock, kBlock, {}}, {100, kBlock, {0, kBlock}}, {2 * kBlock, kBlock, {}}}, 3 * kBlock},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    AudioClockPlacement placement(sequence.origin, kTolerance);
    for (const Block& block : sequence.blocks) {
      EXPECT_EQ(placement.place(block.start, block.count), block.expected) << "block at " << block.start;
    }
    EXPECT_EQ(placement.nextSample(), sequence.nextAfter);
  }
}

// A source whose clock runs 0.2 % slow or fast for an hour: its stamps drift away from the
// sample count by over 7 s, and the track stays within the tolerance of them throughout.
TEST(AudioClockPlacementTest, ASlowDriftStaysWithinTheToleranceForAnHour) {
  for (const double rate : {1.002, 0.998}) {
    SCOPED_TRACE(rate);
    AudioClockPlacement placement(0, kTolerance);
    std::int64_t worst = 0;
    const std::int64_t blocks = 3600 * 48000 / kBlock;
    for (std::int64_t i = 0; i < blocks; ++i) {
      const auto stamp = static_cast<std::int64_t>(static_cast<double>(i * kBlock) * rate);
      const Placement placed = placement.place(stamp, kBlock);
      // Where this block's first kept sample landed, against where its stamp puts that sample.
      const std::int64_t landed = placement.nextSample() - (kBlock - placed.skippedSamples);
      worst = std::max<std::int64_t>(worst, std::llabs(landed - (stamp + placed.skippedSamples)));
    }
    EXPECT_LE(worst, kTolerance);
    EXPECT_NEAR(static_cast<double>(placement.nextSample()), static_cast<double>(blocks * kBlock) * rate,
                static_cast<double>(kBlock + kTolerance));
  }
}

TEST(AudioClockPlacementTest, FillingToAPositionWritesOnlyWhatIsMissing) {
  AudioClockPlacement placement(1024, kTolerance);
  EXPECT_EQ(placement.fillTo(1000), 0);
  EXPECT_EQ(placement.fillTo(2048), 1024);
  EXPECT_EQ(placement.nextSample(), 2048);
  // Once filled, a block stamped inside the silence is cut by what the silence already holds.
  EXPECT_EQ(placement.place(1048, 2 * kBlock), (Placement{0, 1000}));
}

}  // namespace audio_clock_placement_test
}  // namespace zividadaz
