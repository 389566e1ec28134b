#include "engine/capture/audio/RecordStampClock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zividadaz {
namespace record_stamp_clock_test {

constexpr std::int64_t kConnected = 480'000;  // 10 s on the capture clock at 48 kHz
constexpr std::int64_t kBlock = 960;          // 20 ms

struct Read {
  std::int64_t now;
  std::int64_t count;
  std::optional<std::int64_t> server;
  std::int64_t expected;
  std::int64_t allowance = 0;
};

struct Sequence {
  std::string name;
  std::vector<Read> reads;
};

TEST(RecordStampClockTest, StampsNeverPlaceSoundBeforeItCanHaveBeenHeard) {
  const std::vector<Sequence> sequences = {
      {"the server's stamps are taken once they can say",
       {{kConnected + 2 * kBlock, kBlock, kConnected + 100, kConnected + 100},
        {kConnected + 3 * kBlock, kBlock, kConnected + 100 + kBlock, kConnected + 100 + kBlock}}},
      // Just after a monitor woke, its reported latency can be half a second too long.
      {"a stamp from before the connection is raised to it",
       {{kConnected + 4800, kBlock, kConnected - 24'000, kConnected}}},
      {"the n-th sample read lies n samples after the connection at the earliest",
       {{kConnected + 4800, kBlock, kConnected, kConnected},
        {kConnected + 4800, kBlock, kConnected - 24'000 + kBlock, kConnected + kBlock},
        {kConnected + 4800, kBlock, kConnected - 24'000 + 2 * kBlock, kConnected + 2 * kBlock}}},
      {"the source's own buffer may hand over a little from before the connection",
       {{kConnected + 4800, kBlock, kConnected - 24'000, kConnected - 480, 480}}},
      {"without the server's word the first block ends when it was read",
       {{kConnected + 4800, kBlock, std::nullopt, kConnected + 4800 - kBlock}}},
      {"without it the next block follows on from the one before",
       {{kConnected + 4800, kBlock, std::nullopt, kConnected + 4800 - kBlock},
        {kConnected + 4800 + 2 * kBlock, kBlock, std::nullopt, kConnected + 4800}}},
      {"but never ends after it was read: a backlog read at once goes back from the read time",
       {{kConnected + 4800, kBlock, std::nullopt, kConnected + 4800 - kBlock},
        {kConnected + 4800, kBlock, std::nullopt, kConnected + 4800 - kBlock}}},
      {"a source handing over what it kept before the connection: the floor stops at the read time",
       {{kConnected + kBlock, 10 * kBlock, std::nullopt, kConnected - 9 * kBlock},
        {kConnected + 2 * kBlock, kBlock, kConnected - 24'000, kConnected + kBlock}}},
      {"the server's word, once there, replaces the guess",
       {{kConnected + 4800, kBlock, std::nullopt, kConnected + 4800 - kBlock},
        {kConnected + 4800 + kBlock, kBlock, kConnected + 1000, kConnected + 1000}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    RecordStampClock clock(kConnected);
    for (const Read& read : sequence.reads) {
      EXPECT_EQ(clock.stamp(read.now, read.count, read.server, read.allowance), read.expected)
          << "read at " << read.now;
    }
  }
}

// A timing report may place a stream late by up to a sink block, never early: one late report
// among right ones once moved a remapped monitor's sound 15 ms late for the next second and a half.
TEST(RecordStampClockTest, TheEarliestRecentReportPlacesTheStream) {
  constexpr std::int64_t kSecond = 1'000'000;
  constexpr std::int64_t kMs = 48;  // samples
  struct Case {
    std::string name;
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;  // read at, first sample
    std::optional<std::int64_t> expected;
  };
  std::vector<Case> cases = {
      {"no report yet", {}, std::nullopt},
      {"late reports among right ones move nothing",
       {{0, kConnected}, {kSecond / 10, kConnected + 15 * kMs}, {kSecond / 5, kConnected + 5 * kMs},
        {kSecond / 2, kConnected + kMs / 4}},
       kConnected},
      {"an earlier report places it earlier",
       {{0, kConnected + 12 * kMs}, {kSecond / 10, kConnected + 3 * kMs}, {kSecond / 5, kConnected + 9 * kMs}},
       kConnected + 3 * kMs},
      // A source whose clock runs slow: its first sample seems later with each report.
      {"reports older than two seconds before the newest no longer count",
       {{0, kConnected}, {kSecond, kConnected + kMs}, {2 * kSecond, kConnected + 2 * kMs},
        {3 * kSecond, kConnected + 3 * kMs}},
       kConnected + kMs},
  };
  // More reports within the window than are kept, the earliest among them: the newest kept ones
  // place the stream, the ring wraps more than once.
  const auto manyReports = [&](std::size_t count, std::size_t earliestAt) {
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    for (std::size_t i = 0; i < count; ++i) {
      const auto at = static_cast<std::int64_t>(i);
      reports.emplace_back(at * kSecond / 100, kConnected + (i == earliestAt ? 0 : (1 + at % 7) * kMs));
    }
    return reports;
  };
  constexpr std::size_t kKept = EarliestReportedStart::kMostReports;
  cases.push_back({"the earliest of many reports within the window counts", manyReports(kKept, 3), kConnected});
  cases.push_back({"only the newest reports are kept", manyReports(kKept + 1, 0), kConnected + kMs});
  cases.push_back({"the earliest among the newest kept counts after the ring wrapped",
                   manyReports(3 * kKept + 5, 3 * kKept), kConnected});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EarliestReportedStart start(2 * kSecond);
    for (const auto& [readAt, firstSample] : c.reports) start.add(readAt, firstSample);
    EXPECT_EQ(start.firstSample(), c.expected);
    EXPECT_LE(start.reports(), kKept);
  }
}

}  // namespace record_stamp_clock_test
}  // namespace zividadaz
