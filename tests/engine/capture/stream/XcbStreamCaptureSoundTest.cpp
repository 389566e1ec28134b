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

// Each burst's sound begins where its flash is in the picture, to within the tolerance. The
// picture says only that the window changed after the last dark frame was grabbed and by the
// first bright one, and the change itself was made between the burst's onset and `flashDoneAfterMs`
// later (this process may be woken late on a busy machine): that span, not a frame rate, bounds
// what can be asserted.
void expectAligned(const testing::AvSyncRecording& recording, const std::vector<std::optional<double>>& offsets,
                   const char* track) {
  ASSERT_EQ(offsets.size(), recording.pictures.size()) << track;
  ASSERT_EQ(recording.flashDoneAfterMs.size(), recording.pictures.size()) << track << ": one flash per burst";
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const testing::PictureOnset& picture = recording.pictures[i];
    ASSERT_TRUE(offsets[i].has_value()) << track << ": no burst near the flash at " << picture.flash << " s";
    const double soundMs = picture.flash * 1000 - *offsets[i];
    const double earliestMs = picture.lastDark * 1000 - recording.flashDoneAfterMs[i] - kToleranceMs;
    const double latestMs = picture.firstBright * 1000 + kToleranceMs;
    EXPECT_TRUE(soundMs >= earliestMs && soundMs <= latestMs)
        << track << ": sound at " << soundMs << " ms, picture minus sound " << *offsets[i] << " ms; frames at "
        << picture.lastDark << " and " << picture.firstBright << " s, window changed "
        << recording.flashDoneAfterMs[i] << " ms after the onset";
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
  expectAligned(recording, recording.systemSoundMs, "system sound");
  expectAligned(recording, recording.microphoneMs, "microphone");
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
    expectAligned(recording, recording.systemSoundMs, "system sound");
    expectAligned(recording, recording.microphoneMs, "microphone");
  }
}

}  // namespace xcb_stream_capture_sound_test
}  // namespace zividadaz
