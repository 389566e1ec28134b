#pragma once

#include <string>

namespace zividadaz::app {

// The preview's time and duration texts, the same under every locale. A time that is not finite
// reads as 0.
struct PreviewScopeFormatting {
  PreviewScopeFormatting() = delete;

  // "HH:MM:SS:FF" at 60 frames to the second, hours not wrapped at 24; negative counts as 0.
  static std::string timecodeLabel(double seconds);

  // "HH:MM:SS" of the whole seconds, hours not wrapped at 24; negative counts as 0.
  static std::string timeLabel(double seconds);

  // "Keep 3.50s of 10.00s" while a trim is active, else "Duration 10.00s"; printed unclamped.
  static std::string durationSummary(double trimmedDuration, double totalDuration, bool isTrimActive);

  // "Keep 12.3s" while a trim is active, else "Full 42.3s"; tenths rounded half away from zero,
  // a value at or below 0 (or not finite) shows 0.
  static std::string compactDurationSummary(double trimmedDuration, double totalDuration, bool isTrimActive);

  // The project's name as the detached preview shows it: the package path's last component (a
  // trailing "/" ignored) without its extension, verbatim.
  static std::string projectName(const std::string& packagePath);
};

}  // namespace zividadaz::app
