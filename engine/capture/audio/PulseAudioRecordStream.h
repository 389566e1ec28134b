#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/capture/audio/RecordStampClock.h"
#include "engine/capture/model/CaptureApplicationExclusionRule.h"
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
  // Called with `user` as each timing report comes in: blocks `RecordBlockStamps` held back
  // for one can be read then.
  pa_stream_notify_cb_t onTiming = nullptr;
  void* user = nullptr;
  // Records only what this sink input plays (`source` is then its sink's monitor).
  std::uint32_t sinkInput = PA_INVALID_INDEX;
};

// Opens and connects a record stream of native-endian float samples whose blocks hold about
// 20 ms, so a stop loses at most that much sound still on its way. The callbacks are in place
// before the stream connects. Throws `PulseAudioError`.
desktop::PulseStreamPtr connectRecordStream(desktop::PulseAudioConnection& pulse, const RecordStreamRequest& request);

// When the sample at the stream's read index was captured (for a monitor: played), in
// microseconds of the capture clock, from the server's last timing report `timing`, made
// `ageMicroseconds` before `nowMicroseconds`: the report's write index was being captured at the
// report's time, less the source's buffer (plus, for a monitor, the sink's). Empty while the
// report cannot say: before the server wrote anything into the stream (such a report comes from
// before the stream flowed and can be off by as long as the stream took to start), or when an
// index is not known.
std::optional<std::int64_t> readIndexCapturedAt(const pa_timing_info& timing, std::int64_t nowMicroseconds,
                                                std::int64_t ageMicroseconds, std::size_t frameBytes,
                                                int sampleRate);

// Stamps the blocks read from one record stream with when their first sample was captured (for
// a monitor: played), in samples of the capture clock (steady_clock) at the stream's rate,
// through a `RecordStampClock`: from the server's timing reports once they can say, else on from
// the block before without passing the read time, and never before the sound can have been
// heard. Make it right before the stream connects, and connect that with `kTimedRecordFlags`.
// One thread.
//
// The read time is no stand-in for the server's word on a monitor: the sink hands its monitor
// each block as it renders it, up to its whole latency before the block is played, so sound
// stamped by its read time lands that much early. A stream's first reports come before it flows
// and cannot say, and the library asks for fresh ones ever more rarely (every 1.5 s in the end):
// a monitor whose sink had rendered far ahead when it connected (an idle sink renders seconds at
// a time) begins to flow long after the last early report. So the first blocks wait in the stream
// for reports that can say (see `ready`), and reports keep being asked for.
//
// One report may place the stream late, never early: the server leaves out what the stream's
// own queue holds back (of a source that can be rewound, such as a monitor while its sink plays,
// the part that may still change), and a source built on a monitor (a remapped one) cannot
// report the negative latency of sound it gets before it is played. What is left out depends on
// where the sink is in its block when the report is made, so reports of one stream differ by up
// to a sink block (20 ms). Each report says when the stream's first sample was captured; the
// earliest of the last seconds' reports is taken, and reports are asked for often enough to
// catch the sink all over its block.
class RecordBlockStamps {
 public:
  explicit RecordBlockStamps(int sampleRate) noexcept;
  // Whether the blocks waiting in `stream` may be stamped now: once a report can say when they
  // were captured, or when none has for a tenth of a second since blocks first waited (or after
  // `stopWaiting`). Until then it asks the server for reports; the stream's `onTiming` reads the
  // blocks when one comes.
  bool ready(pa_stream* stream);
  // The blocks waiting now are to be read at once, stamped as well as they can be.
  void stopWaiting() noexcept { settled_ = true; }
  // The stamp of the `count` samples the next `pa_stream_peek` of `stream` hands over.
  std::int64_t next(pa_stream* stream, int count);

 private:
  // Notes the stream's latest report if it is new and can say. Returns the stream's read index in
  // samples while its report can say.
  std::optional<std::int64_t> noteReport(pa_stream* stream, std::int64_t now);
  void ask(pa_stream* stream, std::int64_t now, std::int64_t every);

  int sampleRate_;
  RecordStampClock clock_;
  bool settled_ = false;
  std::optional<std::int64_t> waitingSince_;  // microseconds of the capture clock
  std::optional<std::int64_t> askedAt_;
  std::optional<std::int64_t> lastReportTime_;  // the server's time of the last report noted
  EarliestReportedStart reports_;
};

// Hands each block waiting in `stream` (float samples of `channels` interleaved) to
// `use(samples, frames, stamp)` with its stamp from `stamps`, then drops it; blocks that cannot
// be stamped yet (`RecordBlockStamps::ready`) stay in the stream. `samples` is null
// for a hole the server reports, which stands for that much silence. Throws `PulseAudioError`
// when a block cannot be read.
template <class Use>
void readEachBlock(pa_stream* stream, int channels, RecordBlockStamps& stamps, Use&& use) {
  while (pa_stream_readable_size(stream) > 0 && stamps.ready(stream)) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    if (pa_stream_peek(stream, &data, &bytes) < 0) {
      throw desktop::PulseAudioError("pa_stream_peek", pa_context_errno(pa_stream_get_context(stream)));
    }
    if (bytes == 0) return;
    const int frames = static_cast<int>(bytes / (static_cast<std::size_t>(channels) * sizeof(float)));
    use(static_cast<const float*>(data), frames, stamps.next(stream, frames));
    pa_stream_drop(stream);
  }
}

// Whether `rule` names the application behind a sink input with these properties: its name,
// its binary or its id among the identifiers regardless of letter case, or its process id.
bool excludesSinkInput(const CaptureApplicationExclusionRule& rule, const pa_proplist* properties);

// Timing reports that keep coming by themselves, for `RecordBlockStamps`. The library's
// interpolation stays off: it starts from the report made before the stream flowed, never lets
// its time run back, and so keeps such an error for seconds.
inline constexpr pa_stream_flags_t kTimedRecordFlags =
    static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);

}  // namespace zividadaz::pulse_capture
