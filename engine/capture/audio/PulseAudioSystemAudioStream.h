#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/capture/model/CaptureApplicationExclusionRule.h"
#include "engine/capture/audio/CaptureClockMix.h"
#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/desktop/PulseAudioConnection.h"
#include "engine/media/AudioBlockPool.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/support/threads/OneShotResult.h"

namespace zividadaz {

// The sound the system plays, taken from the monitor of PulseAudio's default sink on a worker
// thread ("system-audio"): each block the server hands over becomes a packed float stereo frame
// at 48 kHz (pooled, so sample memory is reused) whose pts (ticks of 1/48000 on CLOCK_MONOTONIC,
// the capture clock) is when its first sample was played, from the stream's reported latency.
//
// The sound of silenced applications stays out. While none of them has a sink input on the sink,
// the sink's monitor is recorded as it is. From the moment one has (at the start or later), the
// stream records each other sink input of the sink by itself, following inputs that come and
// go, and mixes them on the capture clock for the rest of the take; the monitor's sound from
// that moment on is dropped. The user hears everything as before: no stream is moved. The mix
// trails the sound by a tenth of a second; at a stop, what was played up to it is handed on.
//
// The server must report the sink inputs that begin later: if it will not, a start with someone
// left out fails rather than record them.
class PulseAudioSystemAudioStream {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  // `deliver` runs on the worker for each block; `failed` once when the stream ends on its own.
  PulseAudioSystemAudioStream(std::optional<std::string> server, CaptureApplicationExclusionRule silenced,
                              std::function<void(media::FramePtr)> deliver,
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
  struct InputTap;
  struct KnownInput {
    bool onSink = false;
    bool silenced = false;
  };

  void run(std::stop_token stop);
  void runStream(std::stop_token stop);
  void runLoop(desktop::PulseAudioConnection& pulse, std::stop_token stop);
  // Ends the loop with `error`, thrown after it: nothing may unwind through PulseAudio's loop.
  void fail(std::exception_ptr error);
  static void onStreamState(pa_stream* stream, void* user);
  // The start succeeds once the monitor records and the server has agreed to report sink inputs.
  void startIfReady();
  // Whether the sound played up to the stop has been read from every stream recorded.
  bool caughtUp() const;
  static void onStreamRead(pa_stream* stream, std::size_t bytes, void* user);
  // A timing report came: blocks held back for one can be read.
  static void onStreamTiming(pa_stream* stream, void* user);
  // Delivers the monitor's waiting sound stamped before `before`.
  void readAvailable(pa_stream* stream, std::int64_t before);

  // Sink inputs: the server's answers come on the worker; the monitor is not read while one is
  // awaited, so a silenced application's first sound is never handed on.
  void query(pa_operation* operation);
  void answered();
  static void onSubscribed(pa_context* context, int success, void* user);
  static void onSubscription(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
                             void* user);
  static void onServerInfo(pa_context* context, const pa_server_info* info, void* user);
  static void onSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* user);
  static void onSinkInputInfo(pa_context* context, const pa_sink_input_info* info, int eol, void* user);
  void learn(const pa_sink_input_info& info);
  void startMixing(std::int64_t from);
  void tap(std::uint32_t index);
  void readTap(InputTap& tap, pa_stream* stream);
  // How far the mix may be handed on at capture-clock sample `now`.
  std::int64_t mixHandOnPoint(std::int64_t now) const;
  void deliverMix(std::int64_t upTo);

  const std::optional<std::string> server_;
  const CaptureApplicationExclusionRule silenced_;
  const std::function<void(media::FramePtr)> deliver_;
  const std::function<void(std::exception_ptr)> failed_;
  std::shared_ptr<OneShotResult<std::monostate>> started_;
  media::AudioBlockPool blocks_;
  // Worker only.
  bool streamEnded_ = false;
  bool monitorReady_ = false;
  bool subscriptionAnswered_ = false;
  bool running_ = false;
  // Once a stop is asked for: when, on the capture clock. Sound from then on is left out.
  std::int64_t stopAt_ = INT64_MAX;
  std::int64_t monitorEnd_ = INT64_MIN;  // where the monitor's last block read ends
  pulse_capture::RecordBlockStamps stamps_{kSampleRate};
  std::exception_ptr readError_;
  desktop::PulseAudioConnection* pulse_ = nullptr;
  pa_context* context_ = nullptr;
  desktop::PulseStreamPtr monitor_;
  std::uint32_t sinkIndex_ = PA_INVALID_INDEX;
  std::string sinkMonitor_;
  int awaitedAnswers_ = 0;
  std::int64_t awaitedSince_ = 0;  // when the first awaited question was asked, capture clock
  bool mixing_ = false;
  std::map<std::uint32_t, KnownInput> inputs_;
  std::map<std::uint32_t, std::unique_ptr<InputTap>> taps_;
  CaptureClockMix mix_;
  std::jthread worker_;       // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
