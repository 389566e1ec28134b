#pragma once

#include <optional>
#include <string>
#include <utility>

namespace zividadaz::app {

// What the system says of the application's use of audio inputs, read without asking anything.
enum class MicrophoneAuthorizationStatus { authorized, denied, notDetermined };

// Reads the microphone authorization. Blocks briefly, so the recorder model calls it on a worker;
// never throws.
class MicrophoneAuthorizationReading {
 public:
  virtual ~MicrophoneAuthorizationReading() = default;
  virtual MicrophoneAuthorizationStatus authorizationStatus() = 0;
};

// Linux has no microphone permission: the sound server decides. A server that accepts this client
// is `authorized`, one that refuses it (access or authentication denied) `denied`, and no server
// at all, or one that does not answer within 2 s, `notDetermined`.
class PulseAudioMicrophoneAuthorization final : public MicrophoneAuthorizationReading {
 public:
  // `server`: nullopt asks the server the environment names.
  explicit PulseAudioMicrophoneAuthorization(std::optional<std::string> server = std::nullopt)
      : server_(std::move(server)) {}

  MicrophoneAuthorizationStatus authorizationStatus() override;

 private:
  std::optional<std::string> server_;
};

}  // namespace zividadaz::app
