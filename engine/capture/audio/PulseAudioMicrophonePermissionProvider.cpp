#include "engine/capture/audio/PulseAudioMicrophonePermissionProvider.h"

#include <chrono>

#include "engine/desktop/PulseAudioConnection.h"

namespace zividadaz {

bool PulseAudioMicrophonePermissionProvider::requestAccessIfNeeded() {
  try {
    const desktop::PulseAudioConnection connection(server_, "Zividadaz", std::chrono::seconds(5));
    return true;
  } catch (const desktop::PulseAudioError&) {
    return false;
  }
}

}  // namespace zividadaz
