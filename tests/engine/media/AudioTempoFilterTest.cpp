#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/media/AudioTempoFilter.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz::media {
namespace audio_tempo_filter_test {

TEST(AudioTempoFilterTest, SlowTemposChainStagesOfOneHalf) {
  EXPECT_EQ(AudioTempoFilter::chainFor(2), "atempo=2");
  EXPECT_EQ(AudioTempoFilter::chainFor(0.5), "atempo=0.5");
  EXPECT_EQ(AudioTempoFilter::chainFor(0.25), "atempo=0.5,atempo=0.5");
  EXPECT_EQ(AudioTempoFilter::chainFor(0.3), "atempo=0.5,atempo=0.6");
  EXPECT_EQ(AudioTempoFilter::chainFor(400), "atempo=100,atempo=4");
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(AudioTempoFilter::chainFor(bad), "");
    EXPECT_THROW(AudioTempoFilter({48000, 2}, bad), FfmpegError);
  }
}

// Runs `seconds` of a 440 Hz tone through a filter of `tempo`; the output's first channel.
std::vector<float> retimedTone(double tempo, double seconds) {
  const AudioFormat format{48000, 2};
  AudioTempoFilter filter(format, tempo);
  std::vector<std::vector<float>> out;
  const auto drain = [&] {
    while (const AVFrame* frame = filter.pull()) testing::appendPlanar(*frame, out);
  };
  const int total = static_cast<int>(seconds * format.sampleRate);
  FramePtr frame = allocateAudioFrame(format, 1024);
  for (int done = 0; done < total; done += 1024) {
    reserveAudioFrame(*frame, format, std::min(1024, total - done));
    for (int c = 0; c < format.channels; ++c) {
      auto* samples = reinterpret_cast<float*>(frame->extended_data[c]);
      for (int i = 0; i < frame->nb_samples; ++i) {
        samples[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 440 * (done + i) / format.sampleRate));
      }
    }
    filter.push(*frame);
    drain();
  }
  filter.finish();
  drain();
  EXPECT_EQ(filter.pull(), nullptr);
  return out.empty() ? std::vector<float>{} : out[0];
}

TEST(AudioTempoFilterTest, ChangesTheLengthAndKeepsThePitch) {
  for (const double tempo : {2.0, 0.5, 0.25, 1.5}) {
    SCOPED_TRACE(tempo);
    const std::vector<float> out = retimedTone(tempo, 2);
    EXPECT_NEAR(static_cast<double>(out.size()) / (2 * 48000 / tempo), 1, 0.01);
    const auto middle = testing::window(out, 48000, 0.2, out.size() / 48000.0 - 0.2);
    EXPECT_NEAR(testing::toneFrequency(middle, 48000), 440, 440 * 0.02);
    EXPECT_NEAR(testing::rootMeanSquare(middle), 0.4 / std::sqrt(2.0), 0.05);
  }
}

}  // namespace audio_tempo_filter_test
}  // namespace zividadaz::media
