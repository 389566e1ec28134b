// Stamps of what record streams read from a PulseAudio server: the server's timing reports read
// alone, and sound played into null sinks of servers of the tests' own, found again with its stamp.
// ctest: real-time
#include "engine/capture/audio/PulseAudioRecordStream.h"

#include <gtest/gtest.h>
#include <pulse/def.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/audio/PulseAudioSystemAudioStream.h"
#include "tests/support/AvSyncProbe.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/ProcessRunner.h"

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

std::int64_t captureClockSample(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count() * 48000 / 1'000'000;
}

// What the system sound hands on, from its worker: when its first block came and the stamp of its
// first loud sample (capture-clock samples).
struct FirstSound {
  void take(const AVFrame& block) {
    const auto* samples = reinterpret_cast<const float*>(block.data[0]);
    const std::lock_guard guard(lock);
    if (!blockAt) blockAt = captureClockSample(std::chrono::steady_clock::now());
    for (int i = 0; i < block.nb_samples && !loud; ++i) {
      if (std::fabs(samples[2 * i]) >= 0.05f) loud = block.pts + i;
    }
    arrived.notify_all();
  }

  std::mutex lock;
  std::condition_variable arrived;
  std::optional<std::int64_t> blockAt;
  std::optional<std::int64_t> loud;
};

// Plays `player`'s tone for half a second while `stream` records, then stops the stream (once
// what was played has come in); returns when the tone's first sample was heard.
std::int64_t recordTone(testing::BurstPlayer& player, PulseAudioSystemAudioStream& stream) {
  const std::int64_t heard = captureClockSample(player.startTone());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  player.stopTone();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  stream.stop();
  return heard;
}

// Just after a record stream connects, the server's timing is off by as long as the stream took
// to flow, which once put sound ahead of the moment it was even written. A player that has been
// playing silence for a while (so what it writes is heard at once) turns a tone on right after
// the system sound started: the tone's first sample may not be stamped before it was written.
// Several rounds, since how long a stream takes to flow varies.
TEST(PulseAudioRecordStreamTest, SoundFromAStreamThatHasJustStartedIsNeverStampedBeforeItWasPlayed) {
  testing::PrivatePulseServer pulse({"load-module module-null-sink sink_name=stamp_sink",
                                     "set-default-sink stamp_sink"});
  ASSERT_TRUE(pulse.running());
  // A short queue: the tone is heard right after it is asked for, while the stream is new.
  testing::BurstPlayer player(pulse.address(), "zividadaz-burst", 1000.0, testing::BurstPlayer::Start::playing,
                              std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    FirstSound sound;
    PulseAudioSystemAudioStream stream(
        pulse.address(), {}, [&](media::FramePtr block) { sound.take(*block); }, [](std::exception_ptr) {});
    stream.start({});
    // No sample of the tone is written before this.
    const std::int64_t written = captureClockSample(std::chrono::steady_clock::now());
    const std::int64_t heard = recordTone(player, stream);

    const std::lock_guard guard(sound.lock);
    ASSERT_TRUE(sound.loud.has_value()) << "the tone was not recorded";
    EXPECT_GE(*sound.loud, written) << "stamped " << (written - *sound.loud) * 1000 / 48000
                                    << " ms before it was written";
    // Nor long after it was heard (a busy machine may keep the player from writing it at once).
    EXPECT_LT(*sound.loud, std::max(written, heard) + 48000 / 4)
        << "stamped " << (*sound.loud - written) * 1000 / 48000 << " ms after it was written, "
        << (*sound.loud - heard) * 1000 / 48000 << " ms after it was heard";
  }
}

// A monitor hands on each block as its sink renders it, up to the sink's latency before it is
// played. An idle null sink renders two seconds at a time: a monitor connected just after that
// flows only once the sink renders again, after the library's early timing reports (all from
// before the stream flowed, so none can say when its sound was played) and long before its next
// one. Sound in its first second of flow was stamped by its read time, a block (20 ms) before it
// was heard. The sink is suspended and resumed with nobody listening, so it has just rendered its
// longest block when the system sound starts; a tone is begun once the monitor flows.
TEST(PulseAudioRecordStreamTest, SoundSoonAfterAMonitorBeganToFlowLongAfterItConnectedIsStampedWhenItWasPlayed) {
  testing::PrivatePulseServer pulse({"load-module module-null-sink sink_name=ahead_sink",
                                     "set-default-sink ahead_sink"});
  ASSERT_TRUE(pulse.running());
  for (const char* suspended : {"1", "0"}) {
    const testing::ProcessOutput suspend =
        testing::runProcess({"pactl", "-s", pulse.address(), "suspend-sink", "ahead_sink", suspended});
    ASSERT_EQ(suspend.exitCode, 0);
  }
  FirstSound sound;
  PulseAudioSystemAudioStream stream(
      pulse.address(), {}, [&](media::FramePtr block) { sound.take(*block); }, [](std::exception_ptr) {});
  const std::int64_t started = captureClockSample(std::chrono::steady_clock::now());
  stream.start({});
  // Its queue as short as the monitor's blocks, so that the sink's blocks stay 20 ms long and the
  // tone is heard soon after it is asked for.
  testing::BurstPlayer player(pulse.address(), "zividadaz-burst", 1000.0, testing::BurstPlayer::Start::playing,
                              std::chrono::milliseconds(60));
  {
    std::unique_lock guard(sound.lock);
    ASSERT_TRUE(sound.arrived.wait_for(guard, std::chrono::seconds(10), [&] { return sound.blockAt.has_value(); }))
        << "the monitor never flowed";
  }
  const std::int64_t heard = recordTone(player, stream);

  const std::lock_guard guard(sound.lock);
  // Else the sink did not keep the monitor waiting, and this is not the case it is about.
  ASSERT_GT(*sound.blockAt - started, 48000) << "the monitor flowed at once";
  ASSERT_TRUE(sound.loud.has_value()) << "the tone was not recorded";
  EXPECT_NEAR(static_cast<double>(*sound.loud - heard) * 1000 / 48000, 0.0, 3.0)
      << "the tone's first sample stamped so many ms after it was heard";
}

}  // namespace pulse_audio_record_stream_test
}  // namespace zividadaz
