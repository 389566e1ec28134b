#include "engine/capture/audio/PulseAudioRecordStream.h"

#include <gtest/gtest.h>
#include <pulse/def.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zividadaz {
namespace pulse_audio_record_stream_test {

// Stereo float at 48 kHz: 8 bytes a frame, 1 ms = 48 frames.
TEST(PulseAudioRecordStreamTest, TheServersTimingReportPlacesTheReadIndexAtItsTime) {
  constexpr std::size_t kFrame = 8;
  constexpr std::int64_t kNow = 50'000'000;
  struct Case {
    std::string name;
    pa_timing_info timing;
    std::int64_t ageMicroseconds;
    std::optional<std::int64_t> expected;
  };
  const auto timing = [](std::int64_t written, std::int64_t read, pa_usec_t source, pa_usec_t sink) {
    pa_timing_info info{};
    info.write_index = written;
    info.read_index = read;
    info.source_usec = source;
    info.sink_usec = sink;
    return info;
  };
  pa_timing_info corrupt = timing(48 * 100 * kFrame, 0, 0, 0);
  corrupt.read_index_corrupt = 1;
  const std::vector<Case> cases = {
      {"100 ms written and not read, reported 30 ms ago, 5 ms in the source",
       timing(48 * 100 * kFrame, 0, 5000, 0), 30'000, kNow - 30'000 - 100'000 - 5000},
      {"a monitor: what the sink still holds is played later", timing(48 * 100 * kFrame, 0, 0, 40'000), 0,
       kNow - 100'000 + 40'000},
      {"more read than the report saw written: the sound after the report",
       timing(48 * 100 * kFrame, 48 * 150 * kFrame, 0, 0), 80'000, kNow - 80'000 + 50'000},
      {"a report from before the stream flowed cannot say", timing(0, 0, 0, 0), 0, std::nullopt},
      {"nor one whose index is not known", corrupt, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pulse_capture::readIndexCapturedAt(c.timing, kNow, c.ageMicroseconds, kFrame, 48000), c.expected);
  }
}

}  // namespace pulse_audio_record_stream_test
}  // namespace zividadaz
