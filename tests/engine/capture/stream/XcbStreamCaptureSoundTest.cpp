// Sound and picture of a real recording on one clock: tone bursts played into a null sink at the
// instant a window turns white, recorded with the system sound and with a microphone (a remapped
// monitor of the same sink stands in for one), both found again in the files. On a PulseAudio
// server of the test's own: its default source is switched, which the shared test desktop's
// other tests must not see.
// ctest: real-time
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/AvSyncProbe.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace xcb_stream_capture_sound_test {

using testing::TemporaryFolder;

constexpr double kToleranceMs = 20;

void expectAligned(const std::vector<std::optional<double>>& offsets,
                   const std::vector<testing::PictureOnset>& pictures, const char* track) {
  ASSERT_EQ(offsets.size(), pictures.size()) << track;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    ASSERT_TRUE(offsets[i].has_value()) << track << ": no burst near the flash at " << pictures[i].flash << " s";
    EXPECT_LE(std::abs(*offsets[i]), kToleranceMs)
        << track << ": picture minus sound " << *offsets[i] << " ms at " << pictures[i].flash << " s";
  }
}

// One recording of a little over a minute serves both checks: the first burst shows how the
// tracks are anchored, the one after a minute whether the sound drifts away from the picture.
TEST(XcbStreamCaptureSoundTest, SystemSoundAndMicrophoneStayWithinTwentyMillisecondsOfThePicture) {
  // A server of the test's own: its default source is switched to the stand-in microphone.
  testing::PrivatePulseServer pulse({"load-module module-null-sink sink_name=av_sink",
                                     "set-default-sink av_sink",
                                     "load-module module-remap-source master=av_sink.monitor source_name=av_mic",
                                     "set-default-source av_mic"});
  ASSERT_TRUE(pulse.running());
  TemporaryFolder folder;
  const testing::AvSyncRecording recording = testing::recordAvBursts(pulse.address(), folder.path(), {1.5, 61});

  ASSERT_EQ(recording.pictures.size(), 2u) << "the window's two flashes";
  EXPECT_GT(recording.pictures[1].firstBright, 60.0);
  expectAligned(recording.systemSoundMs, recording.pictures, "system sound");
  expectAligned(recording.microphoneMs, recording.pictures, "microphone");
}

// Takes that start with the sink idle and a player that begins only after the capture: the
// streams have just woken, when the server's timing is not yet right, and the first burst comes
// within 2 s. Several takes, since the server's early timing is wrong in some takes only.
TEST(XcbStreamCaptureSoundTest, TheFirstBurstOfATakeWhosePlayerStartsAfterTheCaptureIsOnThePicture) {
  testing::PrivatePulseServer pulse({"load-module module-null-sink sink_name=av_sink",
                                     "set-default-sink av_sink",
                                     "load-module module-remap-source master=av_sink.monitor source_name=av_mic",
                                     "set-default-source av_mic"});
  ASSERT_TRUE(pulse.running());
  for (int take = 1; take <= 5; ++take) {
    SCOPED_TRACE("take " + std::to_string(take));
    TemporaryFolder folder;
    // Below the other case's window, so that neither films the other's flashes should the two run at once.
    const testing::AvSyncRecording recording =
        testing::recordAvBursts(pulse.address(), folder.path(), {1.6}, /*topPx=*/200);
    ASSERT_EQ(recording.pictures.size(), 1u) << "the window's flash";
    expectAligned(recording.systemSoundMs, recording.pictures, "system sound");
    expectAligned(recording.microphoneMs, recording.pictures, "microphone");
  }
}

}  // namespace xcb_stream_capture_sound_test
}  // namespace zividadaz
