#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/render/audio/PreviewAudioOutput.h"

namespace zividadaz::testing {

// What a scripted sound device was told and what it pulled, shared with the test after the device
// is handed over. The test plays the device by hand: `pump` pulls like the device's thread would.
struct FakePreviewAudioState {
  int starts = 0;
  int stops = 0;
  int sampleRate = 0;
  int channels = 0;
  bool failToStart = false;
  std::vector<float> pulled;  // every sample pulled since the last start, interleaved
  std::atomic<std::int64_t> played{0};

  // Pulls `frames` sample frames now and counts them played (silence where the pull gave fewer);
  // false when the device is not started.
  bool pump(std::size_t frames) {
    const std::lock_guard lock(mutex);
    if (!pull) return false;
    const std::size_t offset = pulled.size();
    pulled.resize(offset + frames * static_cast<std::size_t>(channels), 0.0f);
    pull(pulled.data() + offset, frames);
    played += static_cast<std::int64_t>(frames);
    return true;
  }

  // One channel of what was pulled.
  std::vector<float> channel(int index) const {
    std::vector<float> samples;
    for (std::size_t i = static_cast<std::size_t>(index); i < pulled.size(); i += static_cast<std::size_t>(channels)) {
      samples.push_back(pulled[i]);
    }
    return samples;
  }

  std::mutex mutex;  // held while pulling, so `stop` waits for a pull under way
  render::PreviewAudioOutput::Pull pull;
};

class FakePreviewAudioOutput final : public render::PreviewAudioOutput {
 public:
  explicit FakePreviewAudioOutput(std::shared_ptr<FakePreviewAudioState> state) : state_(std::move(state)) {}
  ~FakePreviewAudioOutput() override { stop(); }

  void start(int sampleRate, int channels, Pull pull) override {
    stop();
    const std::lock_guard lock(state_->mutex);
    if (state_->failToStart) throw std::runtime_error("no sound device");
    ++state_->starts;
    state_->sampleRate = sampleRate;
    state_->channels = channels;
    state_->pulled.clear();
    state_->played = 0;
    state_->pull = std::move(pull);
  }

  void stop() override {
    const std::lock_guard lock(state_->mutex);
    if (!state_->pull) return;
    ++state_->stops;
    state_->pull = nullptr;
    state_->played = 0;
  }

  std::int64_t playedFrames() const override { return state_->played; }

 private:
  std::shared_ptr<FakePreviewAudioState> state_;
};

}  // namespace zividadaz::testing
