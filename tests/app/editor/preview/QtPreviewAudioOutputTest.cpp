// The preview's Qt sound output on the test desktop's PulseAudio null sink, heard through the
// sink's monitor.
// ctest: real-time
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "app/editor/preview/QtPreviewAudioOutput.h"
#include "engine/capture/audio/PulseAudioSystemAudioStream.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz::app {
namespace qt_preview_audio_output_test {

constexpr int kRate = 48000;
// Not a tone other tests play into the shared sink.
constexpr double kToneHz = 1234;

// A steady tone of amplitude 0.5 on both channels, counting its pulls.
struct TonePull {
  std::atomic<std::int64_t> frames{0};
  std::atomic<int> calls{0};

  render::PreviewAudioOutput::Pull pull() {
    return [this](float* interleaved, std::size_t count) {
      calls.fetch_add(1);
      const std::int64_t first = frames.fetch_add(static_cast<std::int64_t>(count));
      for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(first + static_cast<std::int64_t>(i)) / kRate;
        const auto value = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kToneHz * t));
        interleaved[2 * i] = value;
        interleaved[2 * i + 1] = value;
      }
      return count;
    };
  }
};

// The left channel of what the default sink plays, recorded from its monitor.
class SinkMonitor {
 public:
  SinkMonitor()
      : stream_(std::nullopt, {},
                [this](media::FramePtr frame) {
                  const auto* samples = reinterpret_cast<const float*>(frame->data[0]);
                  std::lock_guard lock(mutex_);
                  for (int i = 0; i < frame->nb_samples; ++i) left_.push_back(samples[2 * i]);
                },
                [](std::exception_ptr) {}) {
    std::stop_source never;
    stream_.start(never.get_token());
  }
  ~SinkMonitor() { stream_.stop(); }

  std::vector<float> samples() {
    std::lock_guard lock(mutex_);
    return left_;
  }

 private:
  std::mutex mutex_;
  std::vector<float> left_;
  PulseAudioSystemAudioStream stream_;
};

class QtPreviewAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("PULSE_SERVER") == nullptr) GTEST_SKIP() << "needs the test desktop's sound server";
  }
};

TEST_F(QtPreviewAudioOutputTest, ATonePlaysAndTheClockFollowsWhatWasHeard) {
  SinkMonitor monitor;
  QtPreviewAudioOutput output;
  TonePull tone;
  const auto started = std::chrono::steady_clock::now();
  output.start(kRate, 2, tone.pull());

  std::int64_t previous = 0;
  bool monotonic = true;
  while (std::chrono::steady_clock::now() - started < std::chrono::seconds(3)) {
    const std::int64_t played = output.playedFrames();
    monotonic = monotonic && played >= previous;
    previous = played;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::int64_t played = output.playedFrames();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(monotonic);
  // Sound has been heard, never more than was pulled nor than real time allows. (The test
  // desktop's null sink takes its sound in blocks of up to two seconds.)
  EXPECT_GT(played, kRate / 2);
  EXPECT_LE(played, tone.frames.load());
  EXPECT_LE(static_cast<double>(played) / kRate, elapsed + 0.02);

  const std::vector<float> heard = monitor.samples();
  ASSERT_GT(heard.size(), static_cast<std::size_t>(kRate / 5));
  const std::span<const float> last(heard.data() + heard.size() - kRate / 5, kRate / 5);
  EXPECT_GT(zividadaz::testing::toneAmplitude(last, kRate, kToneHz), 0.3);
}

TEST_F(QtPreviewAudioOutputTest, NoPullAfterStopReturnsAndTheClockResets) {
  QtPreviewAudioOutput output;
  TonePull tone;
  output.start(kRate, 2, tone.pull());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (output.playedFrames() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(output.playedFrames(), 0);

  output.stop();
  const int calls = tone.calls.load();
  EXPECT_EQ(output.playedFrames(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(tone.calls.load(), calls);
  output.stop();  // stopping twice is harmless

  // A second start plays again from a clock of 0; a pull that writes less is padded with silence.
  std::atomic<int> pulls{0};
  output.start(kRate, 1, [&](float* samples, std::size_t count) {
    pulls.fetch_add(1);
    std::fill(samples, samples + count, 0.0f);
    return count / 2;  // the rest is silence
  });
  const auto restarted = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (output.playedFrames() == 0 && std::chrono::steady_clock::now() < restarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(output.playedFrames(), 0);
  EXPECT_GT(pulls.load(), 0);
}

TEST_F(QtPreviewAudioOutputTest, DestroyingARunningOutputStopsItsPulls) {
  TonePull tone;
  {
    QtPreviewAudioOutput output;
    output.start(kRate, 2, tone.pull());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const int calls = tone.calls.load();
  EXPECT_GT(calls, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(tone.calls.load(), calls);
}

TEST(QtPreviewAudioOutputArgumentsTest, ANonPositiveRateOrChannelCountIsRefused) {
  QtPreviewAudioOutput output;
  for (const auto& [rate, channels] : {std::pair{0, 2}, std::pair{48000, 0}, std::pair{-1, -1}}) {
    SCOPED_TRACE(::testing::Message() << rate << " Hz, " << channels << " channels");
    EXPECT_THROW(output.start(rate, channels, [](float*, std::size_t) { return std::size_t{0}; }),
                 QtPreviewAudioOutputError);
    EXPECT_EQ(output.playedFrames(), 0);
  }
}

}  // namespace qt_preview_audio_output_test
}  // namespace zividadaz::app
