#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zividadaz {

// Says when the first sample of each block read from one record stream was captured (for a
// monitor: played), in samples of the capture clock. The server's word is taken where it has one
// (`serverStamp`, from timing the server reported after the stream began to flow). Without it a
// block is taken to follow on from the one before, but never to end after it was read: a
// microphone's sound cannot be captured after it reached us (a monitor's is played up to its
// sink's latency later, which only the server can say: `RecordBlockStamps` waits for its word
// before the first block). Either way no sample is placed before it can have been
// heard: the stream had not begun before `connectedAt`, and its samples came at the sample rate
// from then on, so the n-th sample read lies at `connectedAt + n` or later (or, for a source
// that handed over what it kept from before, at its read time). That keeps a server
// whose timing is not yet right (just after it woke, it can be off by half a second) from moving
// sound ahead of its time.
//
// A plain value used by the thread reading the stream.
class RecordStampClock {
 public:
  // `connectedAt`: capture-clock sample taken just before the stream was connected.
  explicit RecordStampClock(std::int64_t connectedAt) noexcept : floor_(connectedAt) {}

  // The stamp of `count` samples read at `now`; `allowance` is how long before the floor the
  // source may have captured what it hands over first (its own buffer), in samples.
  std::int64_t stamp(std::int64_t now, std::int64_t count, std::optional<std::int64_t> serverStamp,
                     std::int64_t allowance = 0) noexcept;

 private:
  std::int64_t floor_;
  std::int64_t read_ = 0;
  std::optional<std::int64_t> next_;
};

// The earliest of a stream's recent timing reports on when its first sample was captured, in
// samples of the capture clock. A report may put that late, not early (see `RecordBlockStamps`),
// and by different amounts from one report to the next: the earliest is the nearest. Only the
// reports of the last `windowMicroseconds` before the newest count, so that a source whose clock
// drifts against the capture clock is followed, and of those at most the newest `kMostReports`
// (far more than a stream asked every 100 ms makes in its window): the reports are kept in place,
// so noting one never allocates.
//
// A plain value used by the thread reading the stream.
class EarliestReportedStart {
 public:
  static constexpr std::size_t kMostReports = 64;

  explicit EarliestReportedStart(std::int64_t windowMicroseconds) noexcept : window_(windowMicroseconds) {}

  // A report read at `readAt` (microseconds of the capture clock, rising) placing the first
  // sample at `firstSample`.
  void add(std::int64_t readAt, std::int64_t firstSample) noexcept;
  // Empty before the first report.
  std::optional<std::int64_t> firstSample() const noexcept;
  // How many reports count now.
  std::size_t reports() const noexcept { return count_; }

 private:
  struct Report {
    std::int64_t readAt;
    std::int64_t firstSample;
  };
  // The `i`-th oldest of the reports that count.
  const Report& report(std::size_t i) const noexcept {
    return reports_[(next_ + kMostReports - count_ + i) % kMostReports];
  }

  std::int64_t window_;
  std::array<Report, kMostReports> reports_{};  // a ring: the newest before `next_`
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zividadaz
