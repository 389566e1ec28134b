#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zividadaz {

// How well a take's pictures got through the capture, stage by stage, for the log at its stop:
// the grabber takes a picture per frame interval unless it is late, the stream hands them to the
// writer unless its queue is full, and the writer encodes them unless its encoder is behind.
struct CaptureDeliveryReport {
  double seconds = 0;
  // Grabber: pictures taken, and frame deadlines missed (each a picture never taken).
  std::uint64_t grabbedFrames = 0;
  std::uint64_t missedDeadlines = 0;
  // Stream: pictures taken but dropped before reaching the writer.
  std::uint64_t droppedByStream = 0;
  // Writer: pictures dropped because the encoder was behind, pictures queued for encoding, and
  // system-sound blocks dropped.
  std::uint64_t droppedByWriter = 0;
  std::uint64_t writtenFrames = 0;
  std::uint64_t droppedAudioBlocks = 0;

  // Written pictures per second of the take; 0 for a take of no length.
  double deliveredFramesPerSecond() const noexcept { return seconds > 0 ? writtenFrames / seconds : 0; }

  // One log line: "take=<name> fps=59.8 seconds=60.0 written=3588 grabbed=3590 missed=2 ..."
  std::string line(std::string_view take) const;
};

}  // namespace zividadaz
