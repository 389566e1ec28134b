#include "app/recorder/capture/MicrophoneAuthorizationReading.h"

#include <pulse/error.h>

#include <chrono>

#include "engine/desktop/PulseAudioConnection.h"

namespace zividadaz::app {

MicrophoneAuthorizationStatus PulseAudioMicrophoneAuthorization::authorizationStatus() {
  try {
    const desktop::PulseAudioConnection connection(server_, "Zividadaz", std::chrono::seconds(2));
    return MicrophoneAuthorizationStatus::authorized;
  } catch (const desktop::PulseAudioError& error) {
    const bool refused = error.code() == PA_ERR_ACCESS || error.code() == PA_ERR_AUTHKEY;
    return refused ? MicrophoneAuthorizationStatus::denied : MicrophoneAuthorizationStatus::notDetermined;
  }
}

}  // namespace zividadaz::app
