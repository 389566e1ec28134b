// The sampler over real movies, through `FFmpegCompositionFrameReader`.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace temporal_frame_sampler_media_test {

using media::probeMediaSource;
using testing::TemporaryFolder;
using testing::writeTestClip;

int indexOf(const media::VideoFrame& image) {
  return testing::readBgraFrameIndex(image.data(), image.stride(), image.width());
}

std::size_t linesWith(const std::string& log, const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

TEST(TemporalFrameSamplerMediaTest, FramesComeAsShownBgraWithTheirTimes) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.width = 320,
                                      .height = 180,
                                      .framesPerSecond = 30,
                                      .durationSeconds = 2,
                                      .maxBFrames = 2,
                                      .clockwiseRotationDegrees = 90});
  const auto sampler =
      makeTemporalFrameSampler(MediaComposition::wholeSource(probeMediaSource(folder / "clip.mp4")), 30);
  const auto sample = sampler->sample(1.0);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->image.width(), 180);
  EXPECT_EQ(sample->image.height(), 320);
  EXPECT_EQ(sample->image.avFrame()->format, AV_PIX_FMT_BGRA);
  EXPECT_NEAR(sample->actualTimeSeconds, 1.0, 1e-9);
  EXPECT_EQ(sample->actualFrameKey, 30);
  EXPECT_EQ(sampler->sample(1.0 + 1.0 / 120), sample);  // the same grid point
}

TEST(TemporalFrameSamplerMediaTest, ManyThreadsGetTheRightFrames) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4",
                {.framesPerSecond = 30, .durationSeconds = 4, .withAudio = false, .maxBFrames = 2});
  const auto sampler =
      makeTemporalFrameSampler(MediaComposition::wholeSource(probeMediaSource(folder / "clip.mp4")), 30);
  std::atomic<int> wrong{0};
  std::atomic<int> missing{0};
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        std::mt19937 random(static_cast<unsigned>(t));
        std::uniform_int_distribution<int> pick(0, 119);
        for (int i = 0; i < 40; ++i) {
          // Mostly forward with the odd jump, as rendering threads ask.
          const int frame = i % 10 == 9 ? pick(random) : (t * 15 + i * 3) % 120;
          const auto sample = sampler->sample(frame / 30.0);
          if (sample == nullptr) {
            ++missing;
          } else if (indexOf(sample->image) != frame) {
            ++wrong;
          }
        }
      });
    }
  }
  EXPECT_EQ(missing.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
}

TEST(TemporalFrameSamplerMediaTest, UnusableMoviesGiveNoFrameAndOneLogLine) {
  TemporaryFolder folder;
  writeTestClip(folder / "damaged.mp4", {.durationSeconds = 1, .withAudio = false, .damagedFromFrame = 0});
  writeTestClip(folder / "sound.m4a", {.durationSeconds = 1, .withVideo = false});
  writeTestClip(folder / "gone.mp4", {.durationSeconds = 1, .withAudio = false});
  const auto gone = MediaComposition::wholeSource(probeMediaSource(folder / "gone.mp4"));
  std::filesystem::remove(folder / "gone.mp4");
  const std::pair<const char*, MediaComposition> movies[] = {
      {"undecodable", MediaComposition::wholeSource(probeMediaSource(folder / "damaged.mp4"))},
      {"no video track", MediaComposition::wholeSource(probeMediaSource(folder / "sound.m4a"))},
      {"removed", gone},
  };
  for (const auto& [name, composition] : movies) {
    SCOPED_TRACE(name);
    const auto sampler = makeTemporalFrameSampler(composition, 30);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sampler->sample(i * 0.25), nullptr);
    std::jthread([&] { EXPECT_EQ(sampler->sample(0.5), nullptr); }).join();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(log, "[ZividadazKit.FFmpegEffectBakingRenderer] TemporalFrameSampler.sample.decodeFrame "), 1u)
        << log;
    EXPECT_NE(log.find("sampleTime=0.008333333333333333"), std::string::npos) << log;
  }
}

}  // namespace temporal_frame_sampler_media_test
}  // namespace zividadaz
