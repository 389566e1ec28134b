#pragma once

#include <optional>
#include <string>

namespace zividadaz::app {

// A running application offered for exclusion from the system audio; held in memory only.
struct RecordingLauncherSelectableApplication {
  std::string name;
  std::optional<std::string> bundleIdentifier;

  // The bundle identifier when there is one (an empty one too), else "app:" + name.
  std::string id() const { return bundleIdentifier ? *bundleIdentifier : "app:" + name; }

  friend bool operator==(const RecordingLauncherSelectableApplication&,
                         const RecordingLauncherSelectableApplication&) = default;
};

}  // namespace zividadaz::app
