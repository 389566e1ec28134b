// The system sound without the applications the user left out, recorded through the real X11
// capture from a null sink of the test's own PulseAudio server: players of different tones, one
// of them left out, and the movie's sound searched for each tone.
#include "engine/capture/audio/PulseAudioSystemAudioStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/stream/XcbScreenStream.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/AvSyncProbe.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz {
namespace pulse_audio_system_audio_stream_test {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

constexpr int kRate = 48000;
constexpr double kKeptHz = 440;
constexpr double kLateKeptHz = 660;
constexpr double kSilencedHz = 1500;
constexpr const char* kSilencedApplication = "zividadaz-silenced-player";
// The players' tones are 0.5. A tone left out must not come through: a tenth of it is what a
// sound cut short elsewhere smears into its band at most.
constexpr double kHeard = 0.3;
constexpr double kAbsent = 0.05;

// Records a small area of $DISPLAY with the system sound of `server`'s default sink, leaving out
// the application named `kSilencedApplication`; `duringTake` runs while it records. Returns the
// movie's sound as mono samples at 48 kHz.
template <class DuringTake>
std::vector<float> recordSound(const std::string& server, const TemporaryFolder& folder, DuringTake duringTake) {
  auto refused = std::make_shared<testing::FakePermission>(false);
  XcbStreamCapture capture(
      std::make_shared<X11ScreenCapturePermissionProvider>(), refused, refused,
      [](const std::filesystem::path&) -> std::unique_ptr<MicrophoneCapturing> { return nullptr; },
      [](const std::filesystem::path&) -> std::unique_ptr<CameraCapturing> { return nullptr; }, folder.path(),
      XcbStreamCapture::displayContentSource(), XcbScreenStream::factory(std::nullopt, server));
  CaptureOptions options;
  options.target = RecordingTarget::area("main", {0, 0, 160, 120});
  options.mappingContext = CaptureCoordinateMappingContext{std::nullopt, 1080.0};
  options.audio.includeSystemAudio = true;
  // The players run in this process: only their names tell them apart.
  options.applicationExclusionRule = {{kSilencedApplication}, {}};
  capture.start(options, {});
  duringTake();
  const ScreenCaptureResult result = capture.stop({});
  return testing::decodedSound(result.screenSourceURL);
}

// The strongest `hz` of `samples` in any tenth of a second between the two times.
double loudestIn(const std::vector<float>& samples, double hz, double fromSeconds = 0, double toSeconds = 1e9) {
  double loudest = 0;
  toSeconds = std::min(toSeconds, static_cast<double>(samples.size()) / kRate);
  for (double at = fromSeconds; at + 0.1 <= toSeconds; at += 0.05) {
    loudest = std::max(loudest, testing::toneAmplitude(testing::window(samples, kRate, at, at + 0.1), kRate, hz));
  }
  return loudest;
}

// Which sink inputs a rule names, by the properties a PulseAudio client sets.
TEST(PulseAudioSinkInputTest, ARuleNamesAnInputByItsNameBinaryIdOrProcess) {
  struct Row {
    const char* key;
    const char* value;
    bool excluded;
  };
  const CaptureApplicationExclusionRule rule{{"Firefox", "org.example.Player"}, {4242}};
  for (const Row& row : {Row{PA_PROP_APPLICATION_NAME, "Firefox", true}, Row{PA_PROP_APPLICATION_NAME, "firefox", false},
                         Row{PA_PROP_APPLICATION_PROCESS_BINARY, "Firefox", true},
                         Row{PA_PROP_APPLICATION_ID, "org.example.Player", true},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "4242", true},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "4243", false},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "not a number", false},
                         Row{PA_PROP_MEDIA_NAME, "Firefox", false}}) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.value);
    const std::unique_ptr<pa_proplist, void (*)(pa_proplist*)> properties(pa_proplist_new(), &pa_proplist_free);
    pa_proplist_sets(properties.get(), row.key, row.value);
    EXPECT_EQ(pulse_capture::excludesSinkInput(rule, properties.get()), row.excluded);
  }
}

class PulseAudioSystemAudioStreamTest : public ::testing::Test {
 protected:
  testing::PrivatePulseServer pulse_{{"load-module module-null-sink sink_name=exclusion_sink",
                                      "set-default-sink exclusion_sink"}};
  TemporaryFolder folder_;
};

TEST_F(PulseAudioSystemAudioStreamTest, AnApplicationLeftOutIsNotHeardWhileTheOthersAre) {
  ASSERT_TRUE(pulse_.running());
  testing::BurstPlayer kept(pulse_.address(), "zividadaz-kept-player", kKeptHz);
  testing::BurstPlayer silenced(pulse_.address(), kSilencedApplication, kSilencedHz);
  kept.startTone();
  silenced.startTone();
  std::this_thread::sleep_for(300ms);
  const std::vector<float> sound = recordSound(pulse_.address(), folder_, [] { std::this_thread::sleep_for(3s); });

  const double seconds = static_cast<double>(sound.size()) / kRate;
  ASSERT_GT(seconds, 2.0);
  EXPECT_LT(loudestIn(sound, kSilencedHz), kAbsent) << "the left-out application was recorded";
  EXPECT_GT(loudestIn(sound, kKeptHz, seconds - 1.5), kHeard) << "the other application was not recorded";
}

TEST_F(PulseAudioSystemAudioStreamTest, PlayersThatBeginDuringTheTakeAreFollowed) {
  ASSERT_TRUE(pulse_.running());
  testing::BurstPlayer kept(pulse_.address(), "zividadaz-kept-player", kKeptHz);
  kept.startTone();
  std::this_thread::sleep_for(300ms);
  const std::vector<float> sound = recordSound(pulse_.address(), folder_, [&] {
    std::this_thread::sleep_for(1500ms);
    // A left-out player begins, and after it one that is recorded.
    testing::BurstPlayer silenced(pulse_.address(), kSilencedApplication, kSilencedHz);
    silenced.startTone();
    std::this_thread::sleep_for(1s);
    testing::BurstPlayer lateKept(pulse_.address(), "zividadaz-late-player", kLateKeptHz);
    lateKept.startTone();
    std::this_thread::sleep_for(1500ms);
  });

  const double seconds = static_cast<double>(sound.size()) / kRate;
  ASSERT_GT(seconds, 3.0);
  EXPECT_LT(loudestIn(sound, kSilencedHz), kAbsent) << "the left-out application was recorded";
  // The first player is still heard once the left-out one plays too, and so is the one that
  // began after it.
  EXPECT_GT(loudestIn(sound, kKeptHz, seconds - 1.5), kHeard) << "the first player was lost";
  EXPECT_GT(loudestIn(sound, kLateKeptHz, seconds - 1.5), kHeard)
      << "the player that began during the take was not recorded";
}

}  // namespace pulse_audio_system_audio_stream_test
}  // namespace zividadaz
