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

#include "engine/capture/audio/AudioClockPlacement.h"
#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/capture/model/RecordingClockZero.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"
#include "engine/support/threads/OneShotResult.h"

struct pa_stream;

namespace zividadaz {

// One running microphone recording: a worker thread ("microphone") runs a PulseAudio loop with a
// record stream on the default source, asked for float mono at 48 kHz so the server converts,
// and encodes each block as it arrives. The file starts at the recording's zero on the capture
// clock (the movie's, when given; else the stream's start), and each block is placed by when it
// was captured (`AudioClockPlacement`): silence fills what came before the first sound, holes the
// server reports and gaps; sound from before zero (a resumed virtual source hands a new stream
// what it kept, in one burst) is cut. Until the movie's zero is known the sound waits in memory.
// A stop collects the sound up to it for a moment and fills what never came with silence, so the
// file lasts as long as the recording. The stream stays on the source it began with: when that
// source goes away the recording goes on in silence, and says from where (`soundEndedAt`).
class PulseAudioMicrophoneRecording {
 public:
  static constexpr int kSampleRate = 48000;

  // Creates `outputFile` (FFmpeg's error, unchanged, when it cannot, and a `MovieFileError` when it
  // cannot take its header, as on a full disk) and returns once the stream runs. Throws
  // `MicrophoneCaptureError::unableToStartRecording` when the server cannot be reached, its
  // default source is missing or a sink's monitor, or the stream is refused.
  // `zero`: the movie's zero, which the file starts at; null starts it when the stream does.
  PulseAudioMicrophoneRecording(const std::filesystem::path& outputFile, const std::optional<std::string>& server,
                                std::shared_ptr<const RecordingClockZero> zero = nullptr);
  PulseAudioMicrophoneRecording(const PulseAudioMicrophoneRecording&) = delete;
  PulseAudioMicrophoneRecording& operator=(const PulseAudioMicrophoneRecording&) = delete;
  // Stops the worker; an unfinished file keeps its last fragment.
  ~PulseAudioMicrophoneRecording();

  // Stops the stream and completes the file. Returns the first error of the recording or of
  // completing it, null when there was none. Once only.
  std::exception_ptr finish() noexcept;
  // After `finish`: where the file's sound ends, in seconds from its start, when the source went
  // away during the recording (its stream ended; the file is silent from there); none otherwise.
  const std::optional<double>& soundEndedAt() const noexcept { return soundEndedAt_; }

 private:

  void run(std::stop_token stop, std::optional<std::string> server);
  void runStream(std::stop_token stop, const std::optional<std::string>& server);
  static void onStreamState(pa_stream* stream, void* user);
  static void onStreamRead(pa_stream* stream, std::size_t bytes, void* user);
  // A timing report came: blocks held back for one can be read.
  static void onStreamTiming(pa_stream* stream, void* user);
  void readAvailable(pa_stream* stream);
  // Takes `count` samples (null: a hole) whose first was captured at `captureSample` (in samples
  // of the capture clock).
  void acceptBlock(std::int64_t captureSample, const float* samples, int count);
  // Learns the zero when it is known, or (`settle`) takes the stream's start when it is not, then
  // places the sound that waited for it. Whether the zero is known.
  bool resolveZero(bool settle);
  void placeBlock(std::int64_t captureSample, const float* samples, std::int64_t count);
  // The file's sample at capture-clock time `at`.
  std::int64_t trackSampleAt(std::chrono::steady_clock::time_point at) const;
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
  const std::shared_ptr<const RecordingClockZero> zero_;
  std::optional<std::int64_t> zeroSample_;  // capture-clock sample of the file's start
  AudioClockPlacement placement_;           // in file samples, the encoder's priming included
  std::vector<float> pending_;              // sound waiting for the zero
  std::int64_t pendingStart_ = 0;
  pulse_capture::RecordBlockStamps stamps_{kSampleRate};
  std::int64_t readySample_ = 0;
  std::optional<std::chrono::steady_clock::time_point> stoppedAt_;
  std::optional<std::chrono::steady_clock::time_point> soundLostAt_;
  std::optional<double> soundEndedAt_;

  std::shared_ptr<OneShotResult<std::monostate>> started_;
  // Worker only until it is joined.
  std::exception_ptr error_;
  bool streamEnded_ = false;
  bool finished_ = false;

  std::jthread worker_;  // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
