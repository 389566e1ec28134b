// The system sound without the applications the user left out, recorded through the real X11
// capture from a null sink of the test's own PulseAudio server: players of different tones, one
// of them left out, and the movie's sound searched for each tone.
// ctest: real-time
#include "engine/capture/audio/PulseAudioSystemAudioStream.h"

#include <gtest/gtest.h>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/stream/XcbScreenStream.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "engine/desktop/PulseAudioHandles.h"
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
// An idle null sink renders in blocks of two seconds and takes up the short latency its new
// streams ask for only at its next block: sound flows in time once this has passed.
constexpr auto kNullSinkSettles = 2200ms;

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

// Samples of the capture clock (steady_clock) at 48 kHz, as the stream stamps its blocks.
std::int64_t captureClockNow() {
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return now.count() * kRate / 1'000'000;
}

// Plays one tone into `server`'s default sink through the asynchronous client API, so that the
// application can change while it plays: take another name, or move to another sink. Check
// `playing()` after making it.
class ChangingTonePlayer {
 public:
  ChangingTonePlayer(const std::string& server, const std::string& applicationName, double hz) : hz_(hz) {
    loop_.reset(pa_threaded_mainloop_new());
    context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), applicationName.c_str()));
    pa_context_set_state_callback(context_.get(), &signal, loop_.get());
    if (pa_context_connect(context_.get(), server.c_str(), PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_.get()) < 0) {
      return;
    }
    const Locked locked(loop_.get());
    while (pa_context_get_state(context_.get()) != PA_CONTEXT_READY) {
      if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_.get()))) return;
      pa_threaded_mainloop_wait(loop_.get());
    }
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
    stream_.reset(pa_stream_new(context_.get(), "tone", &format, nullptr));
    pa_stream_set_state_callback(stream_.get(), &signalStream, loop_.get());
    pa_stream_set_write_callback(stream_.get(), &onWrite, this);
    // A short buffer: a change is heard within a few hundredths of a second.
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(kRate / 25 * sizeof(float));
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(kRate / 100 * sizeof(float));
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(stream_.get(), nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
      return;
    }
    while (pa_stream_get_state(stream_.get()) != PA_STREAM_READY) {
      if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_.get()))) return;
      pa_threaded_mainloop_wait(loop_.get());
    }
    playing_ = true;
  }
  ~ChangingTonePlayer() {
    // With the loop stopped, its handles are ours alone to let go.
    pa_threaded_mainloop_stop(loop_.get());
  }
  ChangingTonePlayer(const ChangingTonePlayer&) = delete;
  ChangingTonePlayer& operator=(const ChangingTonePlayer&) = delete;

  bool playing() const { return playing_; }

  // The player now calls itself `applicationName`.
  bool rename(const std::string& applicationName) {
    const std::unique_ptr<pa_proplist, void (*)(pa_proplist*)> properties(pa_proplist_new(), &pa_proplist_free);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, applicationName.c_str());
    const Locked locked(loop_.get());
    return await(pa_stream_proplist_update(stream_.get(), PA_UPDATE_REPLACE, properties.get(), &signalStreamResult,
                                           this));
  }

  // The player now plays into `sink`.
  bool moveTo(const std::string& sink) {
    const Locked locked(loop_.get());
    return await(pa_context_move_sink_input_by_name(context_.get(), pa_stream_get_index(stream_.get()), sink.c_str(),
                                                    &signalContextResult, this));
  }

 private:
  struct Locked {
    explicit Locked(pa_threaded_mainloop* loop) : loop(loop) { pa_threaded_mainloop_lock(loop); }
    ~Locked() { pa_threaded_mainloop_unlock(loop); }
    pa_threaded_mainloop* loop;
  };
  struct LoopDeleter {
    void operator()(pa_threaded_mainloop* loop) const noexcept { pa_threaded_mainloop_free(loop); }
  };

  static void signal(pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }
  static void signalStream(pa_stream*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
  }
  static void signalStreamResult(pa_stream*, int success, void* user) { static_cast<ChangingTonePlayer*>(user)->answer(success); }
  static void signalContextResult(pa_context*, int success, void* user) {
    static_cast<ChangingTonePlayer*>(user)->answer(success);
  }
  void answer(int success) {
    succeeded_ = success != 0;
    pa_threaded_mainloop_signal(loop_.get(), 0);
  }
  // With the loop locked.
  bool await(pa_operation* operation) {
    if (operation == nullptr) return false;
    const desktop::PulseOperationPtr owned(operation);
    succeeded_ = false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_.get());
    return succeeded_;
  }

  static void onWrite(pa_stream* stream, std::size_t bytes, void* user) {
    auto* self = static_cast<ChangingTonePlayer*>(user);
    void* data = nullptr;
    if (pa_stream_begin_write(stream, &data, &bytes) < 0 || data == nullptr) return;
    auto* samples = static_cast<float*>(data);
    const std::size_t count = bytes / sizeof(float);
    for (std::size_t i = 0; i < count; ++i, ++self->phase_) {
      samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * self->hz_ * static_cast<double>(self->phase_) / kRate));
    }
    pa_stream_write(stream, data, count * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
  }

  const double hz_;
  std::int64_t phase_ = 0;
  bool succeeded_ = false;
  bool playing_ = false;
  std::unique_ptr<pa_threaded_mainloop, LoopDeleter> loop_;
  desktop::PulseContextPtr context_;
  desktop::PulseStreamPtr stream_;
};

// Which sink inputs a rule names, by the properties a PulseAudio client sets. The rule holds
// what the window system calls the application (its window class) and its windows' processes.
TEST(PulseAudioSinkInputTest, ARuleNamesAnInputByItsNameBinaryIdOrProcess) {
  struct Row {
    const char* key;
    const char* value;
    bool excluded;
  };
  const CaptureApplicationExclusionRule rule{{"Spotify", "org.example.Player"}, {4242}};
  for (const Row& row : {Row{PA_PROP_APPLICATION_NAME, "Spotify", true}, Row{PA_PROP_APPLICATION_NAME, "spotify", true},
                         Row{PA_PROP_APPLICATION_NAME, "SPOTIFY", true}, Row{PA_PROP_APPLICATION_NAME, "Spotif", false},
                         Row{PA_PROP_APPLICATION_NAME, "Spotify2", false}, Row{PA_PROP_APPLICATION_NAME, "", false},
                         Row{PA_PROP_APPLICATION_PROCESS_BINARY, "spotify", true},
                         Row{PA_PROP_APPLICATION_ID, "org.example.player", true},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "4242", true},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "4243", false},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "4242x", false},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "99999999999", false},
                         Row{PA_PROP_APPLICATION_PROCESS_ID, "not a number", false},
                         Row{PA_PROP_MEDIA_NAME, "Spotify", false}}) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.value);
    const std::unique_ptr<pa_proplist, void (*)(pa_proplist*)> properties(pa_proplist_new(), &pa_proplist_free);
    pa_proplist_sets(properties.get(), row.key, row.value);
    EXPECT_EQ(pulse_capture::excludesSinkInput(rule, properties.get()), row.excluded);
  }
}

class PulseAudioSystemAudioStreamTest : public ::testing::Test {
 protected:
  testing::PrivatePulseServer pulse_{{"load-module module-null-sink sink_name=exclusion_sink",
                                      "load-module module-null-sink sink_name=other_sink",
                                      "set-default-sink exclusion_sink"}};
  TemporaryFolder folder_;
};

TEST_F(PulseAudioSystemAudioStreamTest, AnApplicationLeftOutIsNotHeardWhileTheOthersAre) {
  ASSERT_TRUE(pulse_.running());
  testing::BurstPlayer kept(pulse_.address(), "zividadaz-kept-player", kKeptHz);
  testing::BurstPlayer silenced(pulse_.address(), kSilencedApplication, kSilencedHz);
  kept.startTone();
  silenced.startTone();
  std::this_thread::sleep_for(kNullSinkSettles);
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
  std::this_thread::sleep_for(kNullSinkSettles);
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

// An application that plays while it comes to be left out (or leaves the sink) is heard no more
// from then on; the stream that recorded it by itself goes with it.
TEST_F(PulseAudioSystemAudioStreamTest, AnApplicationLeftOutMidTakeIsNoLongerHeard) {
  constexpr double kChangingHz = 880;
  enum class Change { renamedWhileOthersAreLeftOut, renamedAsTheFirstLeftOut, movedToAnotherSink };
  for (const Change change :
       {Change::renamedWhileOthersAreLeftOut, Change::renamedAsTheFirstLeftOut, Change::movedToAnotherSink}) {
    SCOPED_TRACE(static_cast<int>(change));
    ASSERT_TRUE(pulse_.running());
    testing::BurstPlayer kept(pulse_.address(), "zividadaz-kept-player", kKeptHz);
    kept.startTone();
    // While one application is left out from the start, every other one is recorded by itself.
    std::optional<testing::BurstPlayer> silenced;
    if (change != Change::renamedAsTheFirstLeftOut) {
      silenced.emplace(pulse_.address(), kSilencedApplication, kSilencedHz);
      silenced->startTone();
    }
    ChangingTonePlayer changing(pulse_.address(), "zividadaz-changing-player", kChangingHz);
    ASSERT_TRUE(changing.playing());
    std::this_thread::sleep_for(kNullSinkSettles);
    const std::vector<float> sound = recordSound(pulse_.address(), folder_, [&] {
      std::this_thread::sleep_for(1500ms);
      ASSERT_TRUE(change == Change::movedToAnotherSink ? changing.moveTo("other_sink")
                                                       : changing.rename(kSilencedApplication));
      std::this_thread::sleep_for(2s);
    });

    // The sound ends with the take, two seconds after the change.
    const double seconds = static_cast<double>(sound.size()) / kRate;
    ASSERT_GT(seconds, 3.0);
    EXPECT_GT(loudestIn(sound, kChangingHz, 0.3, seconds - 2.4), kHeard) << "the application was not heard before";
    EXPECT_LT(loudestIn(sound, kChangingHz, seconds - 1.4), kAbsent) << "the application was still recorded";
    EXPECT_LT(loudestIn(sound, kSilencedHz), kAbsent) << "the left-out application was recorded";
    EXPECT_GT(loudestIn(sound, kKeptHz, seconds - 1.5), kHeard) << "the other application was lost";
  }
}

// The stream hands the sound on soon after it was played, also while it mixes the applications
// one by one (what it still holds is lost if the process dies), and at a stop everything up to
// the stop.
TEST_F(PulseAudioSystemAudioStreamTest, SoundIsHandedOnSoonAfterItPlayedAndUpToTheStop) {
  for (const bool someoneLeftOut : {false, true}) {
    SCOPED_TRACE(someoneLeftOut ? "mixing" : "monitor");
    ASSERT_TRUE(pulse_.running());
    testing::BurstPlayer kept(pulse_.address(), "zividadaz-kept-player", kKeptHz);
    kept.startTone();
    std::optional<testing::BurstPlayer> silenced;
    if (someoneLeftOut) {
      silenced.emplace(pulse_.address(), kSilencedApplication, kSilencedHz);
      silenced->startTone();
    }
    std::this_thread::sleep_for(kNullSinkSettles);

    struct Delivery {
      std::int64_t at;   // when it was handed on
      std::int64_t end;  // where its sound ends
    };
    std::mutex lock;
    std::vector<Delivery> deliveries;
    std::atomic<bool> failed = false;
    PulseAudioSystemAudioStream stream(
        pulse_.address(), CaptureApplicationExclusionRule{{kSilencedApplication}, {}},
        [&](media::FramePtr block) {
          const std::lock_guard locked(lock);
          deliveries.push_back({captureClockNow(), block->pts + block->nb_samples});
        },
        [&](std::exception_ptr) { failed = true; });
    stream.start({});
    const std::int64_t startedAt = captureClockNow();
    std::this_thread::sleep_for(1500ms);
    const std::int64_t stopAskedAt = captureClockNow();
    stream.stop();

    EXPECT_FALSE(failed);
    const std::lock_guard locked(lock);
    ASSERT_FALSE(deliveries.empty());
    // The shortest wait over the take's last second: a delay the stream adds shows in every one.
    std::int64_t shortestLag = INT64_MAX;
    for (const Delivery& delivery : deliveries) {
      if (delivery.at > startedAt + kRate / 2 && delivery.at <= stopAskedAt) {
        shortestLag = std::min(shortestLag, delivery.at - delivery.end);
      }
    }
    EXPECT_LT(shortestLag, kRate / 4) << "the sound trails what was played by " << shortestLag << " samples";
    EXPECT_GE(deliveries.back().end, stopAskedAt) << "the sound played before the stop was not handed on";
  }
}

}  // namespace pulse_audio_system_audio_stream_test
}  // namespace zividadaz
