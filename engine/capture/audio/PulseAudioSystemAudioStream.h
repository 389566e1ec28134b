#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/media/AudioBlockPool.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/support/threads/OneShotResult.h"

struct pa_stream;

namespace zividadaz {

// The sound the system plays, taken from the monitor of PulseAudio's default sink on a worker
// thread ("system-audio"): each block the server hands over becomes a packed float stereo frame
// at 48 kHz (pooled, so sample memory is reused) whose pts (ticks of 1/48000 on CLOCK_MONOTONIC,
// the capture clock) is when its first sample was played, from the stream's reported latency.
class PulseAudioSystemAudioStream {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  // `deliver` runs on the worker for each block; `failed` once when the stream ends on its own.
  PulseAudioSystemAudioStream(std::optional<std::string> server, std::function<void(media::FramePtr)> deliver,
                              std::function<void(std::exception_ptr)> failed);
  PulseAudioSystemAudioStream(const PulseAudioSystemAudioStream&) = delete;
  PulseAudioSystemAudioStream& operator=(const PulseAudioSystemAudioStream&) = delete;
  ~PulseAudioSystemAudioStream();

  // Connects and returns once sound flows; throws `desktop::PulseAudioError` (or
  // `CancellationError` when `cancel` comes first). Once only.
  void start(std::stop_token cancel);
  // Ends the worker; no block comes after it returns.
  void stop() noexcept;

 private:
  void run(std::stop_token stop);
  void runStream(std::stop_token stop);
  static void onStreamState(pa_stream* stream, void* user);
  static void onStreamRead(pa_stream* stream, std::size_t bytes, void* user);
  void readAvailable(pa_stream* stream);

  const std::optional<std::string> server_;
  const std::function<void(media::FramePtr)> deliver_;
  const std::function<void(std::exception_ptr)> failed_;
  std::shared_ptr<OneShotResult<std::monostate>> started_;
  media::AudioBlockPool blocks_;
  // Worker only.
  bool streamEnded_ = false;
  pulse_capture::RecordBlockStamps stamps_{kSampleRate};
  std::exception_ptr readError_;
  std::jthread worker_;       // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
