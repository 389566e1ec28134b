#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/composition/TemporalFrameQuantizer.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/render/composition/TemporalLRUCache.h"
#include "tests/fakes/FakeCompositionFrameReader.h"

namespace zividadaz {
namespace temporal_frame_sampler_test {

using testing::FakeCompositionFrameReader;
using testing::FakeFrameScript;
using testing::fakeReaderFactory;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(TemporalFrameQuantizerTest, StepFromTheRate) {
  struct Case {
    double rate;
    double step;
  };
  const Case cases[] = {{60, 1.0 / 60}, {30, 1.0 / 30},  {500, 1.0 / 240}, {240, 1.0 / 240},
                        {1, 1},         {0.5, 1.0 / 60}, {kNaN, 1.0 / 60}, {kInfinity, 1.0 / 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const auto quantizer = TemporalFrameQuantizer::make({.durationSeconds = 5, .frameRate = c.rate});
    EXPECT_DOUBLE_EQ(quantizer.frameStep, c.step);
    EXPECT_DOUBLE_EQ(quantizer.sampleOffset, c.step / 4);
    EXPECT_EQ(quantizer.preferredTimeScale, 60000);
  }
  EXPECT_DOUBLE_EQ(TemporalFrameQuantizer::make({.durationSeconds = -1, .frameRate = 60}).durationSeconds, 0);
  EXPECT_DOUBLE_EQ(TemporalFrameQuantizer::make({.durationSeconds = kNaN, .frameRate = 60}).durationSeconds, 0);
}

TEST(TemporalFrameQuantizerTest, KeysAndRequestedTimes) {
  const auto sixty = TemporalFrameQuantizer::make({.durationSeconds = 1.0, .frameRate = 60});
  EXPECT_EQ(sixty.key(0.1), 6);
  EXPECT_DOUBLE_EQ(sixty.sampleTime(6), 0.1 + 1.0 / 240);
  EXPECT_EQ(sixty.key(-0.3), 0);
  EXPECT_EQ(sixty.key(kNaN), 0);
  EXPECT_EQ(sixty.key(5.0), 60);                            // the key of the duration
  EXPECT_EQ(sixty.key(1.0 / 120), 1);                       // halves away from zero
  EXPECT_DOUBLE_EQ(sixty.sampleTime(60), 1.0 - 1.0 / 240);  // the latest requested time
  EXPECT_DOUBLE_EQ(sixty.sampleTime(-4), 1.0 / 240);

  const auto tiny = TemporalFrameQuantizer::make({.durationSeconds = 0.002, .frameRate = 60});
  EXPECT_DOUBLE_EQ(tiny.sampleTime(tiny.key(1.0)), 0.001);

  const auto unknownLength = TemporalFrameQuantizer::make({.durationSeconds = 0, .frameRate = 60});
  EXPECT_EQ(unknownLength.key(100.0), 6000);
  EXPECT_DOUBLE_EQ(unknownLength.sampleTime(6000), 100.0 + 1.0 / 240);
  EXPECT_EQ(unknownLength.key(kInfinity), std::numeric_limits<std::int64_t>::max());
}

TEST(TemporalLRUCacheTest, ForgetsTheLeastRecentlyUsedFirst) {
  TemporalLRUCache<int, std::string> cache(3);
  cache.insert(1, "a");
  cache.insert(2, "b");
  cache.insert(3, "c");
  cache.touch(1);
  cache.insert(4, "d");  // 2 is the oldest now
  EXPECT_FALSE(cache.contains(2));
  ASSERT_NE(cache.find(3), nullptr);
  cache.insert(1, "A");  // a replacement makes no room and counts as a use
  cache.insert(5, "e");  // 4 is the oldest
  EXPECT_FALSE(cache.contains(4));
  EXPECT_EQ(*cache.find(1), "A");
  EXPECT_EQ(cache.size(), 3u);

  TemporalLRUCache<int, int> none(0);
  none.insert(1, 1);
  EXPECT_EQ(none.find(1), nullptr);
}

TEST(TemporalLRUCacheTest, APinnedEntryIsNeverTheOneForgotten) {
  // Odd values are pinned.
  const auto odd = [](int value) { return value % 2 != 0; };
  TemporalLRUCache<int, int> cache(2);
  cache.insert(1, 1, odd);
  cache.insert(2, 2, odd);
  cache.insert(3, 3, odd);  // 1 is the oldest but pinned: 2 goes
  EXPECT_TRUE(cache.contains(1));
  EXPECT_FALSE(cache.contains(2));
  cache.insert(5, 5, odd);  // every entry pinned: the cache grows
  EXPECT_EQ(cache.size(), 3u);
  cache.insert(4, 4, odd);  // still only pins to forget: grows again
  cache.insert(6, 6, odd);  // 4 goes, the only one not pinned
  EXPECT_FALSE(cache.contains(4));
  EXPECT_EQ(cache.size(), 4u);
  // Without pins it shrinks back to its size, the least recently used going first.
  cache.touch(1);
  cache.insert(7, 8);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(cache.contains(1));
  EXPECT_TRUE(cache.contains(7));
  EXPECT_EQ(cache.count(8), 1u);
}

class TemporalFrameSamplerTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeFrameScript> script_ = std::make_shared<FakeFrameScript>();
  TemporalFrameSampler sampler_{TemporalFrameQuantizer::make({.durationSeconds = 10, .frameRate = 60}),
                                fakeReaderFactory(script_)};
};

TEST_F(TemporalFrameSamplerTest, ServesEveryTimeOfOneFrameFromOneDecode) {
  const auto first = sampler_.sample(0.1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->actualFrameKey, 6);
  EXPECT_DOUBLE_EQ(first->actualTimeSeconds, 0.1 + 1.0 / 240);
  EXPECT_EQ(sampler_.sample(0.1), first);
  EXPECT_EQ(sampler_.sample(0.095), first);  // same grid point
  EXPECT_EQ(script_->decodes.load(), 1);
  EXPECT_EQ(script_->readersMade.load(), 1);
}

TEST_F(TemporalFrameSamplerTest, DecodesAgainOnlyAfter64OtherFrames) {
  const auto frameTime = [](int frame) { return frame / 60.0; };
  sampler_.sample(frameTime(0));
  for (int frame = 1; frame <= 63; ++frame) sampler_.sample(frameTime(frame));
  sampler_.sample(frameTime(0));  // 63 others: still held, and now the most recent
  EXPECT_EQ(script_->decodes.load(), 64);
  for (int frame = 64; frame <= 127; ++frame) sampler_.sample(frameTime(frame));
  EXPECT_EQ(script_->decodes.load(), 128);
  sampler_.sample(frameTime(0));  // 64 others since its last use
  EXPECT_EQ(script_->decodes.load(), 129);
}

TEST_F(TemporalFrameSamplerTest, AFrameDecodedForAnotherTimeServesThatTimeToo) {
  // Asked for frame 6, the reader lands on frame 7's requested time.
  script_->actualTime = [&](double requested) {
    return requested < 0.11 ? sampler_.quantizer().sampleTime(7) : requested;
  };
  const auto landed = sampler_.sample(0.1);
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->actualFrameKey, 7);
  EXPECT_EQ(sampler_.sample(7 / 60.0), landed);
  EXPECT_EQ(script_->decodes.load(), 1);
}

TEST_F(TemporalFrameSamplerTest, TwoSamplersShareNothing) {
  auto otherScript = std::make_shared<FakeFrameScript>();
  TemporalFrameSampler other(sampler_.quantizer(), fakeReaderFactory(otherScript));
  sampler_.sample(1.0);
  other.sample(1.0);
  EXPECT_EQ(script_->decodes.load(), 1);
  EXPECT_EQ(otherScript->decodes.load(), 1);
  EXPECT_EQ(otherScript->readersMade.load(), 1);
}

TEST_F(TemporalFrameSamplerTest, AFrameReadWithTheCallersReaderServesOtherThreadsWithoutAReaderOfTheirOwn) {
  auto passScript = std::make_shared<FakeFrameScript>();
  FakeCompositionFrameReader passReader(passScript);
  const auto read = sampler_.sample(0.1, passReader);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->actualFrameKey, 6);
  EXPECT_EQ(sampler_.sample(0.1, passReader), read);  // cached: no second decode

  std::shared_ptr<const TemporalFrameSampler::Sample> fromWorker;
  std::jthread([&] { fromWorker = sampler_.sample(0.095); }).join();
  EXPECT_EQ(fromWorker, read);
  EXPECT_EQ(passScript->decodes.load(), 1);
  EXPECT_EQ(script_->readersMade.load(), 0);

  // A frame nobody cached is decoded by the thread that asks, with its own reader.
  std::jthread([&] { EXPECT_NE(sampler_.sample(0.5), nullptr); }).join();
  EXPECT_EQ(script_->readersMade.load(), 1);
  EXPECT_EQ(passScript->decodes.load(), 1);
}

TEST_F(TemporalFrameSamplerTest, EachThreadReadsWithItsOwnReader) {
  std::vector<std::jthread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 50; ++i) EXPECT_NE(sampler_.sample((t * 50 + i) / 60.0), nullptr);
    });
  }
  threads.clear();
  EXPECT_EQ(script_->readersMade.load(), 8);
  EXPECT_EQ(script_->decodes.load(), 400);
}

TEST(TemporalFrameSamplerBoundTest, KeepsFewFramesNobodyHoldsAndEveryFrameSomeoneHolds) {
  auto script = std::make_shared<FakeFrameScript>();
  const auto quantizer = TemporalFrameQuantizer::make({.durationSeconds = 10, .frameRate = 60});
  const auto frameTime = [](int frame) { return frame / 60.0; };
  std::size_t frameBytes = 0;
  {
    TemporalFrameSampler probe(quantizer, fakeReaderFactory(script));
    const auto sample = probe.sample(0);
    ASSERT_NE(sample, nullptr);
    frameBytes = static_cast<std::size_t>(sample->image.stride()) * static_cast<std::size_t>(sample->image.height());
  }
  // Room for 3 frames, each landing a little after the time asked for, so it is stored under two
  // keys as decoded movies' frames are.
  script->actualTime = [](double requested) { return requested + 1.0 / 480; };
  TemporalFrameSampler sampler(quantizer, fakeReaderFactory(script), 3 * frameBytes);
  script->decodes = 0;

  std::vector<std::shared_ptr<const TemporalFrameSampler::Sample>> held;
  for (int frame = 0; frame < 10; ++frame) held.push_back(sampler.sample(frameTime(frame)));
  std::vector<std::weak_ptr<const TemporalFrameSampler::Sample>> unheld;
  for (int frame = 10; frame < 30; ++frame) unheld.push_back(sampler.sample(frameTime(frame)));
  EXPECT_EQ(script->decodes.load(), 30);
  // What someone holds is found again, however far past the bound.
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(sampler.sample(frameTime(frame)), held[frame]);
  EXPECT_EQ(script->decodes.load(), 30);
  // Nobody else holds the others: only the newest stay in memory.
  const auto kept = [&] {
    return std::count_if(unheld.begin(), unheld.end(), [](const auto& sample) { return !sample.expired(); });
  };
  EXPECT_LE(kept(), 1);

  // Let go, the held frames make room again: the cache is back to 3 frames.
  held.clear();
  for (int frame = 30; frame < 40; ++frame) unheld.push_back(sampler.sample(frameTime(frame)));
  EXPECT_EQ(kept(), 3);
  EXPECT_EQ(sampler.sample(frameTime(39)), unheld.back().lock());
  EXPECT_EQ(script->decodes.load(), 40);
}

// A sampler whose reader cannot be made (`failToOpen`) or decodes nothing.
std::unique_ptr<TemporalFrameSampler> failingSampler(bool failToOpen, TemporalFrameSampler::Failures failures) {
  auto script = std::make_shared<FakeFrameScript>();
  script->failToOpen = failToOpen;
  script->failToDecode = !failToOpen;
  return std::make_unique<TemporalFrameSampler>(TemporalFrameQuantizer::make({.durationSeconds = 10, .frameRate = 60}),
                                                fakeReaderFactory(script), TemporalFrameSampler::kDefaultCacheBytes,
                                                failures);
}

TEST(TemporalFrameSamplerFailureTest, OnlyTheFirstFailureIsLogged) {
  for (const bool failToOpen : {false, true}) {
    SCOPED_TRACE(failToOpen);
    const auto sampler = failingSampler(failToOpen, TemporalFrameSampler::Failures::logged);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sampler->sample(i * 0.5), nullptr);
    std::jthread([&] { EXPECT_EQ(sampler->sample(9), nullptr); }).join();
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string expected =
        std::string("[ZividadazKit.FFmpegEffectBakingRenderer] TemporalFrameSampler.sample.decodeFrame error=") +
        (failToOpen ? "cannot open the movie" : "damaged frame") + " sampleTime=0.004166666666666667 stack=";
    EXPECT_TRUE(log.starts_with(expected)) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

TEST(TemporalFrameSamplerFailureTest, AnExportsSamplerThrowsEveryFailureAndLogsNone) {
  for (const bool failToOpen : {false, true}) {
    SCOPED_TRACE(failToOpen);
    const auto sampler = failingSampler(failToOpen, TemporalFrameSampler::Failures::thrown);
    ::testing::internal::CaptureStderr();
    // A reader that could not be made stays a failure, never a sample left out.
    for (int i = 0; i < 3; ++i) EXPECT_THROW(sampler->sample(i * 0.5), std::exception);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace temporal_frame_sampler_test
}  // namespace zividadaz
