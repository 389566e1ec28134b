#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"
#include "engine/support/OneShotResult.h"

struct pa_stream;

namespace zividadaz {

// One running microphone recording: a worker thread ("microphone") runs a PulseAudio loop with a
// record stream on the default source, asked for float mono at 48 kHz so the server converts,
// and encodes each block as it arrives. Sound is numbered by the samples received, holes the
// server reports are filled with silence, so the file's length is the recording's length. A
// source may hand a new stream sound it kept from before (a resumed virtual source does, in one
// burst): whatever runs ahead of the monotonic clock since the stream started is that backlog and
// is dropped. A stop collects the sound up to it for a moment and fills what never came with
// silence, so the file lasts as long as the recording.
class PulseAudioMicrophoneRecording {
 public:
  static constexpr int kSampleRate = 48000;

  // Creates `outputFile` (FFmpeg's error, unchanged, when it cannot) and returns once the stream
  // runs. Throws `MicrophoneCaptureError::unableToStartRecording` when the server cannot be
  // reached, its default source is missing or a sink's monitor, or the stream is refused.
  PulseAudioMicrophoneRecording(const std::filesystem::path& outputFile, const std::optional<std::string>& server);
  PulseAudioMicrophoneRecording(const PulseAudioMicrophoneRecording&) = delete;
  PulseAudioMicrophoneRecording& operator=(const PulseAudioMicrophoneRecording&) = delete;
  // Stops the worker; an unfinished file keeps its last fragment.
  ~PulseAudioMicrophoneRecording();

  // Stops the stream and completes the file. Returns the first error of the recording or of
  // completing it, null when there was none. Once only.
  std::exception_ptr finish() noexcept;

 private:

  void run(std::stop_token stop, std::optional<std::string> server);
  void runStream(std::stop_token stop, const std::optional<std::string>& server);
  static void onStreamState(pa_stream* stream, void* user);
  static void onStreamRead(pa_stream* stream, std::size_t bytes, void* user);
  void readAvailable(pa_stream* stream);
  // Of `count` samples just read, how many at their front came before the stream started.
  int samplesAheadOfClock(int count) const;
  // Samples from the stream's start to `at`.
  std::int64_t samplesDue(std::chrono::steady_clock::time_point at) const;
  void bufferSamples(const float* samples, int count);
  void writeSilence(std::int64_t count);
  void encodeFrame(int samples);
  void writePackets();
  void fail(std::exception_ptr error);

  media::MovieMuxer muxer_;
  media::MediaEncoder encoder_;
  int stream_ = -1;
  media::PacketPtr packet_;
  media::FramePtr frame_;
  media::AudioFifoPtr fifo_;
  std::vector<float> silence_;
  std::int64_t nextFramePts_ = 0;
  std::int64_t samplesSinceFlush_ = 0;
  std::int64_t samplesReceived_ = 0;
  std::chrono::steady_clock::time_point readyAt_{};
  std::optional<std::chrono::steady_clock::time_point> stoppedAt_;

  std::shared_ptr<OneShotResult<std::monostate>> started_;
  // Worker only until it is joined.
  std::exception_ptr error_;
  bool streamEnded_ = false;
  bool finished_ = false;

  std::jthread worker_;  // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
