#include "engine/capture/model/CaptureDeliveryReport.h"

#include <charconv>

namespace zividadaz {
namespace {

// One decimal, whatever the C locale.
std::string tenths(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return std::string(text, result.ptr);
}

}  // namespace

std::string CaptureDeliveryReport::line(std::string_view take) const {
  return "take=" + std::string(take) + " fps=" + tenths(deliveredFramesPerSecond()) + " seconds=" + tenths(seconds) +
         " written=" + std::to_string(writtenFrames) + " grabbed=" + std::to_string(grabbedFrames) +
         " missedDeadlines=" + std::to_string(missedDeadlines) + " droppedByStream=" + std::to_string(droppedByStream) +
         " droppedByWriter=" + std::to_string(droppedByWriter) +
         " droppedAudioBlocks=" + std::to_string(droppedAudioBlocks);
}

}  // namespace zividadaz
