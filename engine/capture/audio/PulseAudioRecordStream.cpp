#include "engine/capture/audio/PulseAudioRecordStream.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

namespace zividadaz::pulse_capture {

desktop::PulseStreamPtr connectRecordStream(desktop::PulseAudioConnection& pulse, const RecordStreamRequest& request) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(request.sampleRate),
                              static_cast<std::uint8_t>(request.channels)};
  desktop::PulseStreamPtr stream(pa_stream_new(pulse.context(), request.name, &format, nullptr));
  if (!stream) throw desktop::PulseAudioError("pa_stream_new", pa_context_errno(pulse.context()));
  pa_stream_set_state_callback(stream.get(), request.onState, request.user);
  pa_stream_set_read_callback(stream.get(), request.onRead, request.user);
  pa_stream_set_latency_update_callback(stream.get(), request.onTiming, request.user);
  if (request.sinkInput != PA_INVALID_INDEX && pa_stream_set_monitor_stream(stream.get(), request.sinkInput) < 0) {
    throw desktop::PulseAudioError("pa_stream_set_monitor_stream", pa_context_errno(pulse.context()));
  }
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = static_cast<std::uint32_t>(-1);
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(request.sampleRate / 50 * request.channels) * sizeof(float);
  if (pa_stream_connect_record(stream.get(), request.source, &attributes, request.flags) < 0) {
    throw desktop::PulseAudioError("pa_stream_connect_record", pa_context_errno(pulse.context()));
  }
  return stream;
}

bool excludesSinkInput(const CaptureApplicationExclusionRule& rule, const pa_proplist* properties) {
  if (const char* id = pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID)) {
    // A client may write anything there; such an application is known by its names only.
    const std::string_view text(id);
    std::int32_t process = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), process);
    if (error == std::errc() && end == text.data() + text.size() && rule.processIdentifiers.contains(process)) {
      return true;
    }
  }
  // The window system and the sound server spell one application differently: a window of class
  // "Spotify" plays as "spotify". Identifiers are ASCII in practice, so ASCII letters are folded.
  const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
             return fold(x) == fold(y);
           });
  };
  for (const char* key : {PA_PROP_APPLICATION_NAME, PA_PROP_APPLICATION_PROCESS_BINARY, PA_PROP_APPLICATION_ID}) {
    const char* identifier = pa_proplist_gets(properties, key);
    if (identifier == nullptr || *identifier == '\0') continue;
    for (const std::string& named : rule.bundleIdentifiers) {
      if (sameIgnoringCase(named, identifier)) return true;
    }
  }
  return false;
}

namespace {

std::int64_t steadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::optional<std::int64_t> readIndexCapturedAt(const pa_timing_info& timing, std::int64_t nowMicroseconds,
                                                std::int64_t ageMicroseconds, std::size_t frameBytes,
                                                int sampleRate) {
  if (timing.write_index_corrupt != 0 || timing.read_index_corrupt != 0 || timing.write_index <= 0 ||
      frameBytes == 0 || sampleRate <= 0) {
    return std::nullopt;
  }
  const std::int64_t unreadFrames = (timing.write_index - timing.read_index) / static_cast<std::int64_t>(frameBytes);
  const std::int64_t unreadMicroseconds = unreadFrames * 1'000'000 / sampleRate;
  return nowMicroseconds - ageMicroseconds - unreadMicroseconds - static_cast<std::int64_t>(timing.source_usec) +
         static_cast<std::int64_t>(timing.sink_usec);
}

namespace {

// The first blocks wait at most this long for a report that can say.
constexpr std::int64_t kReportWaitMicroseconds = 100'000;
// Then reports are asked for with each block until there are this many, later less often. The
// earliest of those this recent counts: long enough to hold reports from all over a sink block,
// short enough to follow a source whose clock drifts.
constexpr std::size_t kEarlyReports = 10;
constexpr std::int64_t kEarlyAskEveryMicroseconds = 10'000;
constexpr std::int64_t kAskEveryMicroseconds = 100'000;
// While the first blocks wait: a report is on its way back within a millisecond.
constexpr std::int64_t kWaitingAskEveryMicroseconds = 2'000;
constexpr std::int64_t kReportWindowMicroseconds = 2'000'000;

}  // namespace

RecordBlockStamps::RecordBlockStamps(int sampleRate) noexcept
    : sampleRate_(sampleRate),
      clock_(steadyMicroseconds() * sampleRate / 1'000'000),
      reports_(kReportWindowMicroseconds) {}

void RecordBlockStamps::ask(pa_stream* stream, std::int64_t now, std::int64_t every) {
  if (askedAt_ && now - *askedAt_ < every) return;
  askedAt_ = now;
  // Null when the stream is going: its reports are not wanted then.
  const desktop::PulseOperationPtr asked(pa_stream_update_timing_info(stream, nullptr, nullptr));
}

std::optional<std::int64_t> RecordBlockStamps::noteReport(pa_stream* stream, std::int64_t now) {
  // Null until the server's first report.
  const pa_timing_info* timing = pa_stream_get_timing_info(stream);
  if (timing == nullptr) return std::nullopt;
  const auto frameBytes = static_cast<std::int64_t>(pa_frame_size(pa_stream_get_sample_spec(stream)));
  timeval wallNow{};
  pa_gettimeofday(&wallNow);
  const auto reportTime = static_cast<std::int64_t>(pa_timeval_load(&timing->timestamp));
  // The report's time is on the wall clock; only its age crosses over to the capture clock.
  const std::int64_t age = static_cast<std::int64_t>(pa_timeval_load(&wallNow)) - reportTime;
  const std::optional<std::int64_t> at =
      readIndexCapturedAt(*timing, now, age, static_cast<std::size_t>(frameBytes), sampleRate_);
  if (!at) return std::nullopt;
  const std::int64_t readSamples = timing->read_index / frameBytes;
  if (reportTime != lastReportTime_) {
    lastReportTime_ = reportTime;
    reports_.add(now, *at * sampleRate_ / 1'000'000 - readSamples);
  }
  return readSamples;
}

bool RecordBlockStamps::ready(pa_stream* stream) {
  if (settled_) return true;
  const std::int64_t now = steadyMicroseconds();
  noteReport(stream, now);
  if (!waitingSince_) waitingSince_ = now;
  if (reports_.reports() > 0 || now - *waitingSince_ >= kReportWaitMicroseconds) {
    settled_ = true;
    return true;
  }
  ask(stream, now, kWaitingAskEveryMicroseconds);
  return false;
}

std::int64_t RecordBlockStamps::next(pa_stream* stream, int count) {
  const auto toSamples = [this](std::int64_t microseconds) { return microseconds * sampleRate_ / 1'000'000; };
  const std::int64_t now = steadyMicroseconds();
  std::optional<std::int64_t> server;
  const std::optional<std::int64_t> readSamples = noteReport(stream, now);
  const std::optional<std::int64_t> firstSample = reports_.firstSample();
  if (readSamples && firstSample) server = *firstSample + *readSamples;
  ask(stream, now, reports_.reports() < kEarlyReports ? kEarlyAskEveryMicroseconds : kAskEveryMicroseconds);
  const pa_timing_info* timing = pa_stream_get_timing_info(stream);
  const std::int64_t allowance = timing != nullptr ? toSamples(static_cast<std::int64_t>(timing->source_usec)) : 0;
  return clock_.stamp(toSamples(now), count, server, allowance);
}

}  // namespace zividadaz::pulse_capture
