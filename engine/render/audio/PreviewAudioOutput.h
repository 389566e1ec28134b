#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zividadaz::render {

// Where the preview's sound goes: a device that pulls interleaved 32-bit float samples at a fixed
// rate and knows how many it has really played. That count is the preview's playback clock. The
// application supplies the real one (Qt's audio sink); tests and benchmarks use a fake.
class PreviewAudioOutput {
 public:
  // Fills `frames` sample frames of `channels` interleaved floats and returns how many it wrote;
  // the device plays silence for the rest. Called on the device's own thread, never after `stop`
  // has returned.
  using Pull = std::function<std::size_t(float* interleaved, std::size_t frames)>;

  virtual ~PreviewAudioOutput() = default;

  // Starts pulling; a running output is stopped first. Throws when no device can be opened.
  virtual void start(int sampleRate, int channels, Pull pull) = 0;
  // Stops pulling and forgets the position. Safe when not started.
  virtual void stop() = 0;
  // Sample frames played since `start`; 0 when stopped.
  virtual std::int64_t playedFrames() const = 0;

 protected:
  PreviewAudioOutput() = default;
  PreviewAudioOutput(const PreviewAudioOutput&) = default;
  PreviewAudioOutput& operator=(const PreviewAudioOutput&) = default;
};

}  // namespace zividadaz::render
