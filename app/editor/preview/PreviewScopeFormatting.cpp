#include "app/editor/preview/PreviewScopeFormatting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {
namespace {

// Times beyond this (some 31 million years) are shown as this, so every count fits an int64.
constexpr double kLargestSeconds = 1e15;

double shownSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return std::min(seconds, kLargestSeconds);
}

void appendTwoDigits(std::string& text, std::int64_t value) {
  if (value < 10) text += '0';
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

std::string clockText(std::int64_t whole) {
  std::string text;
  appendTwoDigits(text, whole / 3600);
  text += ':';
  appendTwoDigits(text, (whole / 60) % 60);
  text += ':';
  appendTwoDigits(text, whole % 60);
  return text;
}

}  // namespace

std::string PreviewScopeFormatting::timecodeLabel(double seconds) {
  const double shown = shownSeconds(seconds);
  const auto ticks = static_cast<std::int64_t>(std::floor(shown * 60));
  std::string text = clockText(static_cast<std::int64_t>(std::floor(shown)));
  text += ':';
  appendTwoDigits(text, ticks % 60);
  return text;
}

std::string PreviewScopeFormatting::timeLabel(double seconds) {
  return clockText(static_cast<std::int64_t>(std::floor(shownSeconds(seconds))));
}

std::string PreviewScopeFormatting::durationSummary(double trimmedDuration, double totalDuration, bool isTrimActive) {
  if (isTrimActive) return "Keep " + formatFixed(trimmedDuration, 2) + "s of " + formatFixed(totalDuration, 2) + "s";
  return "Duration " + formatFixed(totalDuration, 2) + "s";
}

std::string PreviewScopeFormatting::compactDurationSummary(double trimmedDuration, double totalDuration,
                                                           bool isTrimActive) {
  double value = isTrimActive ? trimmedDuration : totalDuration;
  if (!std::isfinite(value) || value <= 0) value = 0;
  const double tenths = roundHalfAwayFromZero(value * 10) / 10;
  return (isTrimActive ? "Keep " : "Full ") + formatFixed(tenths, 1) + "s";
}

std::string PreviewScopeFormatting::projectName(const std::string& packagePath) {
  std::string trimmed = packagePath;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  return std::filesystem::path(trimmed).stem().string();
}

}  // namespace zividadaz::app
