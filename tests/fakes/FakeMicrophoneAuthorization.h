#pragma once

#include <atomic>

#include "app/recorder/capture/MicrophoneAuthorizationReading.h"

namespace zividadaz::testing {

// Answers the status the test sets.
class FakeMicrophoneAuthorization final : public app::MicrophoneAuthorizationReading {
 public:
  std::atomic<app::MicrophoneAuthorizationStatus> status = app::MicrophoneAuthorizationStatus::notDetermined;
  app::MicrophoneAuthorizationStatus authorizationStatus() override { return status; }
};

}  // namespace zividadaz::testing
