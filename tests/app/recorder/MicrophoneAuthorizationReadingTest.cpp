#include <gtest/gtest.h>

#include <string>

#include "app/recorder/MicrophoneAuthorizationReading.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/TemporaryFolder.h"

namespace microphone_authorization_reading_test {

using zividadaz::app::MicrophoneAuthorizationStatus;
using zividadaz::app::PulseAudioMicrophoneAuthorization;
using zividadaz::testing::PrivatePulseServer;
using zividadaz::testing::TemporaryFolder;

TEST(PulseAudioMicrophoneAuthorizationTest, TheSoundServerDecides) {
  TemporaryFolder folder;
  const std::string locked = (folder / "locked").string();
  // A second socket that admits only clients holding the server's own cookie.
  PrivatePulseServer server({"load-module module-native-protocol-unix socket=" + locked +
                             " auth-anonymous=0 auth-cookie-enabled=1 auth-cookie=" + (folder / "cookie").string()});
  ASSERT_TRUE(server.running());

  EXPECT_EQ(PulseAudioMicrophoneAuthorization(server.address()).authorizationStatus(),
            MicrophoneAuthorizationStatus::authorized);
  EXPECT_EQ(PulseAudioMicrophoneAuthorization("unix:" + locked).authorizationStatus(),
            MicrophoneAuthorizationStatus::denied);
  EXPECT_EQ(PulseAudioMicrophoneAuthorization("unix:" + (folder / "no-server").string()).authorizationStatus(),
            MicrophoneAuthorizationStatus::notDetermined);
}

}  // namespace microphone_authorization_reading_test
