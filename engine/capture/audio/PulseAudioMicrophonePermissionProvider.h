#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/capture/audio/MicrophonePermissionProviding.h"

namespace zividadaz {

// Linux has no microphone permission of its own: access is granted when the PulseAudio server
// answers (a refused stream then fails the recorder's start instead).
class PulseAudioMicrophonePermissionProvider final : public MicrophonePermissionProviding {
 public:
  // `server`: nullopt asks the server the environment names.
  explicit PulseAudioMicrophonePermissionProvider(std::optional<std::string> server = std::nullopt)
      : server_(std::move(server)) {}

  bool requestAccessIfNeeded() override;

 private:
  std::optional<std::string> server_;
};

}  // namespace zividadaz
