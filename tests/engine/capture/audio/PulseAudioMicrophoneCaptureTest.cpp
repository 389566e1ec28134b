// Runs on the test desktop, whose PulseAudio server has a null source as its default source.
// ctest: real-time
#include "engine/capture/audio/PulseAudioMicrophoneCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/audio/PulseAudioMicrophonePermissionProvider.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace pulse_audio_microphone_capture_test {

using testing::PrivatePulseServer;
using testing::TemporaryFolder;
using Case = MicrophoneCaptureErrorCase;

template <class Call>
void expectMicrophoneError(Call call, Case expected) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const MicrophoneCaptureError& error) {
    EXPECT_EQ(error.errorCase(), expected) << error.what();
    EXPECT_EQ(std::string(error.what()), errorDescription(expected));
  }
}

double probedDuration(const nlohmann::json& probe) { return std::stod(probe["format"]["duration"].get<std::string>()); }

// Records for about `length` and returns how long the recording really ran, start to stop, on the
// test's clock (a loaded machine may oversleep).
// `whileRecording` runs just after the start.
double recordFor(PulseAudioMicrophoneCapture& capture, std::chrono::milliseconds length,
                 const std::function<void()>& whileRecording = [] {}) {
  capture.start();
  const auto started = std::chrono::steady_clock::now();
  whileRecording();
  std::this_thread::sleep_for(length);
  const auto stopping = std::chrono::steady_clock::now();
  capture.stop();
  return std::chrono::duration<double>(stopping - started).count();
}

// A server whose default source is the monitor of its null sink: played sound, not a microphone.
std::vector<std::string> monitorAsDefaultSource() {
  return {"load-module module-null-sink sink_name=private_sink", "set-default-source private_sink.monitor"};
}

TEST(PulseAudioMicrophoneCaptureTest, RecordsTheDefaultSourceAsMonoAacOfTheRecordedLength) {
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-1.m4a";
  { std::ofstream(file) << "an old recording that is not a movie"; }
  PulseAudioMicrophoneCapture capture(file);

  capture.start();
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double recorded = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(capture.stop(), file);

  const nlohmann::json probe = testing::probeMedia(file);
  const nlohmann::json* audio = testing::firstStream(probe, "audio");
  ASSERT_NE(audio, nullptr) << probe.dump();
  EXPECT_EQ((*audio)["codec_name"], "aac");
  EXPECT_EQ((*audio)["channels"], 1);
  EXPECT_EQ((*audio)["sample_rate"], "48000");
  EXPECT_EQ(testing::firstStream(probe, "video"), nullptr);
  EXPECT_NEAR(probedDuration(probe), recorded, 0.1);
  EXPECT_EQ(capture.soundEndedAt(), std::nullopt);
}

// A microphone that goes away mid-recording (its source unloaded, as an unplugged device's is):
// the stream is not moved to another source (here the monitor of what is played), the recording
// goes on to its stop in silence, and it says from where its file has no sound.
TEST(PulseAudioMicrophoneCaptureTest, ASourceThatGoesAwayLeavesSilenceToTheStopAndSaysFromWhere) {
  PrivatePulseServer server({"load-module module-null-sink sink_name=gone_sink",
                             "load-module module-remap-source master=gone_sink.monitor source_name=gone_mic",
                             "set-default-source gone_mic"});
  ASSERT_TRUE(server.running());
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-gone.m4a";
  PulseAudioMicrophoneCapture capture(file, server.address());

  double unloadedAt = 0;
  const double recorded = recordFor(capture, std::chrono::milliseconds(2500), [&] {
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    unloadedAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const testing::ProcessOutput unloaded =
        testing::runProcess({"pactl", "-s", server.address(), "unload-module", "module-remap-source"});
    ASSERT_EQ(unloaded.exitCode, 0) << unloaded.standardError;
    // Nothing records from the sink's monitor instead.
    const testing::ProcessOutput outputs =
        testing::runProcess({"pactl", "-s", server.address(), "list", "short", "source-outputs"});
    EXPECT_EQ(outputs.standardOutput, "");
  });

  ASSERT_TRUE(capture.soundEndedAt().has_value());
  EXPECT_NEAR(*capture.soundEndedAt(), unloadedAt, 0.25);
  // The file lasts as long as the recording, its end silence.
  EXPECT_NEAR(probedDuration(testing::probeMedia(file)), recorded, 0.1);
  EXPECT_EQ(testing::decodingErrors(file), "");
}

TEST(PulseAudioMicrophoneCaptureTest, RecordsAgainIntoTheSameFileAfterAStop) {
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-2.m4a";
  PulseAudioMicrophoneCapture capture(file);
  recordFor(capture, std::chrono::milliseconds(200));
  const double recorded = recordFor(capture, std::chrono::milliseconds(500));
  EXPECT_NEAR(probedDuration(testing::probeMedia(file)), recorded, 0.1);
}

TEST(PulseAudioMicrophoneCaptureTest, ASecondStartFailsAndTheFirstRecordingGoesOn) {
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-3.m4a";
  PulseAudioMicrophoneCapture capture(file);
  const double recorded = recordFor(capture, std::chrono::milliseconds(1000), [&] {
    expectMicrophoneError([&] { capture.start(); }, Case::alreadyStarted);
  });
  EXPECT_NEAR(probedDuration(testing::probeMedia(file)), recorded, 0.1);
}

TEST(PulseAudioMicrophoneCaptureTest, AFileDeletedBehindTheRecorderIsMissingAtStop) {
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-4.m4a";
  PulseAudioMicrophoneCapture capture(file);
  capture.start();
  std::filesystem::remove(file);
  expectMicrophoneError([&] { capture.stop(); }, Case::outputMissing);
  expectMicrophoneError([&] { capture.stop(); }, Case::notStarted);
}

TEST(PulseAudioMicrophoneCaptureTest, StopWithoutStartFails) {
  TemporaryFolder folder;
  PulseAudioMicrophoneCapture capture(folder / "mic-capture-5.m4a");
  expectMicrophoneError([&] { capture.stop(); }, Case::notStarted);
}

TEST(PulseAudioMicrophoneCaptureTest, AMonitorAsDefaultSourceCannotStartAndLeavesTheRecorderIdle) {
  PrivatePulseServer server(monitorAsDefaultSource());
  ASSERT_TRUE(server.running());
  TemporaryFolder folder;
  PulseAudioMicrophoneCapture capture(folder / "mic-capture-6.m4a", server.address());
  expectMicrophoneError([&] { capture.start(); }, Case::unableToStartRecording);
  expectMicrophoneError([&] { capture.stop(); }, Case::notStarted);
  capture.cancel();
  EXPECT_FALSE(std::filesystem::exists(folder / "mic-capture-6.m4a"));
}

TEST(PulseAudioMicrophoneCaptureTest, AnUnreachableServerCannotStart) {
  TemporaryFolder folder;
  PulseAudioMicrophoneCapture capture(folder / "mic-capture-7.m4a", "unix:" + (folder / "no-server").string());
  expectMicrophoneError([&] { capture.start(); }, Case::unableToStartRecording);
  EXPECT_FALSE(std::filesystem::exists(folder / "mic-capture-7.m4a"));
  expectMicrophoneError([&] { capture.stop(); }, Case::notStarted);
}

TEST(PulseAudioMicrophoneCaptureTest, CancelDeletesTheFileAndNeverFails) {
  TemporaryFolder folder;
  const auto file = folder / "mic-capture-8.m4a";
  PulseAudioMicrophoneCapture capture(file);
  capture.cancel();  // idle, no file
  { std::ofstream(file) << "left over"; }
  capture.cancel();  // idle, a file
  EXPECT_FALSE(std::filesystem::exists(file));

  capture.start();
  capture.cancel();  // recording
  EXPECT_FALSE(std::filesystem::exists(file));
  expectMicrophoneError([&] { capture.stop(); }, Case::notStarted);
}

TEST(PulseAudioMicrophonePermissionProviderTest, GrantedWhenTheServerAnswers) {
  TemporaryFolder folder;
  EXPECT_TRUE(PulseAudioMicrophonePermissionProvider().requestAccessIfNeeded());
  EXPECT_FALSE(
      PulseAudioMicrophonePermissionProvider("unix:" + (folder / "no-server").string()).requestAccessIfNeeded());
}

}  // namespace pulse_audio_microphone_capture_test
}  // namespace zividadaz
