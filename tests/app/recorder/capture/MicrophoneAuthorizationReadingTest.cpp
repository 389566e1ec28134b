#include <gtest/gtest.h>

#include <string>

#include "app/recorder/capture/MicrophoneAuthorizationReading.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/TemporaryFolder.h"

namespace microphone_authorization_reading_test {

using zividadaz::app::MicrophoneAuthorizationStatus;
using zividadaz::app::PulseAudioMicrophoneAuthorization;
using zividadaz::testing::PrivatePulseServer;
using zividadaz::testing::TemporaryFolder;

TEST(PulseAudioMicrophoneAuthorizationTest, TheSoundServerDecides) {
  TemporaryFolder folder;
  PrivatePulseServer server({});
  ASSERT_TRUE(server.running());

  EXPECT_EQ(PulseAudioMicrophoneAuthorization(server.address()).authorizationStatus(),
            MicrophoneAuthorizationStatus::authorized);
  EXPECT_EQ(PulseAudioMicrophoneAuthorization("unix:" + (folder / "no-server").string()).authorizationStatus(),
            MicrophoneAuthorizationStatus::notDetermined);
}

}  // namespace microphone_authorization_reading_test
