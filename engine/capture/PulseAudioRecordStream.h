#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdint>

#include "engine/desktop/PulseAudioConnection.h"
#include "engine/desktop/PulseAudioHandles.h"

namespace zividadaz::pulse_capture {

// How long a capture stream waits for the sound server to accept the connection.
inline constexpr std::chrono::seconds kConnectTimeout{5};
// Bounds the whole start: connection, source check and stream set-up.
inline constexpr std::chrono::seconds kStartTimeout{10};

// What a capture records from and how its stream reports.
struct RecordStreamRequest {
  const char* name = nullptr;    // the stream's name in the server's lists
  const char* source = nullptr;  // the source to record
  int sampleRate = 48000;
  int channels = 1;
  pa_stream_flags_t flags = PA_STREAM_ADJUST_LATENCY;
  pa_stream_notify_cb_t onState = nullptr;
  pa_stream_request_cb_t onRead = nullptr;
  void* user = nullptr;
};

// Opens and connects a record stream of native-endian float samples whose blocks hold about
// 20 ms, so a stop loses at most that much sound still on its way. The callbacks are in place
// before the stream connects. Throws `PulseAudioError`.
desktop::PulseStreamPtr connectRecordStream(desktop::PulseAudioConnection& pulse, const RecordStreamRequest& request);

}  // namespace zividadaz::pulse_capture
