#include "engine/capture/coordinator/CaptureSyncValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "tests/fakes/FakeCaptureMediaProbe.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {

// Readable findings in failure messages.
void PrintTo(const CaptureSyncIssue& issue, std::ostream* out) {
  *out << "[" << rawValue(issue.severity) << "] " << issue.message;
}

namespace capture_sync_validator_test {

namespace fs = std::filesystem;
using testing::FakeCaptureMediaProbe;
using Severity = CaptureSyncIssueSeverity;
using Kind = AudioTrackDescriptor::Kind;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CaptureMediaInfo screenMovie(double seconds, bool withAudio = false) { return {seconds, true, withAudio}; }
CaptureMediaInfo audioFile(double seconds) { return {seconds, false, true}; }

CaptureOptions recordingWith(bool systemAudio, bool microphone) {
  return {.target = RecordingTarget::display("main"), .audio = {systemAudio, microphone}};
}

// A package in `root` naming these tracks. Every file it names that does not exist yet gets a few
// placeholder bytes, so the integrity check passes and only the probe decides.
ProjectPackage writePackage(const fs::path& root, std::vector<AudioTrackDescriptor> audioTracks = {},
                            std::vector<CameraTrackDescriptor> cameraTracks = {}) {
  ProjectManifest manifest;
  manifest.audioTracks = std::move(audioTracks);
  manifest.cameraTracks = std::move(cameraTracks);
  const ProjectPackage package(root, manifest);
  std::vector<std::string> names{manifest.screenFileName, manifest.eventsFileName, manifest.editsFileName};
  for (const auto& track : manifest.audioTracks) names.push_back(track.fileName);
  for (const auto& track : manifest.cameraTracks) names.push_back(track.fileName);
  for (const std::string& name : names) {
    if (!fs::exists(root / name)) testing::writeText(root / name, "{}");
  }
  package.saveManifest();
  return package;
}

CaptureSyncValidator validatorWith(std::shared_ptr<const CaptureMediaProbing> probe) {
  return CaptureSyncValidator::make(
      {.probe = std::move(probe), .maxTrackDriftSeconds = 0.75, .maxCameraDriftMillisecondsPerHour = 80});
}

const AudioTrackDescriptor kMicTrack{Kind::microphone, "mic_audio.m4a"};
const AudioTrackDescriptor kSystemTrack{Kind::system, "system_audio.m4a"};
const CameraTrackDescriptor kCameraTrack{"camera.mov", 0.2, 10};

CameraTrackDescriptor cameraDrifting(double millisecondsPerHour) { return {"camera.mov", 0, millisecondsPerHour}; }

TEST(CaptureSyncValidatorTest, FindingsFollowTheOptionsAndTheMedia) {
  const struct {
    const char* name;
    bool systemAudio;
    bool microphone;
    std::vector<AudioTrackDescriptor> audioTracks;
    std::vector<CameraTrackDescriptor> cameraTracks;
    std::map<std::string, FakeCaptureMediaProbe::Answer> answers;
    std::vector<CaptureSyncIssue> issues{};
    std::optional<double> microphoneDuration{};
    std::optional<double> cameraDuration{};
  } cases[] = {
      {"clean screen only", false, false, {}, {}, {{"screen.mov", screenMovie(12)}}, {}},
      {"screen of 0 s", false, false, {}, {}, {{"screen.mov", screenMovie(0)}},
       {{Severity::error, "Screen media duration is invalid (0.0)."}}},
      {"screen of exactly 0.05 s", false, false, {}, {}, {{"screen.mov", screenMovie(0.05)}},
       {{Severity::error, "Screen media duration is invalid (0.05)."}}},
      {"screen of 0.051 s", false, false, {}, {}, {{"screen.mov", screenMovie(0.051)}}, {}},
      {"screen without duration or video", false, false, {}, {}, {{"screen.mov", CaptureMediaInfo{kNaN, false, false}}},
       {{Severity::error, "Screen media duration is invalid (nan)."},
        {Severity::error, "Screen media has no video track."}}},
      {"system audio inside the screen movie", true, false, {}, {}, {{"screen.mov", screenMovie(12, true)}}, {}},
      {"system audio in its own file", true, false, {kSystemTrack}, {}, {{"screen.mov", screenMovie(12)}}, {}},
      {"system audio nowhere", true, false, {}, {}, {{"screen.mov", screenMovie(12)}},
       {{Severity::error, "System-audio mode expected an audio track, but none was found."}}},
      {"system audio off but recorded", false, false, {kSystemTrack}, {}, {{"screen.mov", screenMovie(12, true)}},
       {{Severity::error, "System audio track persisted even though system audio capture was disabled."},
        {Severity::warning, "Screen media contains audio even though system audio capture was disabled."}}},
      {"microphone off but recorded", false, false, {kMicTrack}, {},
       {{"screen.mov", screenMovie(12)}, {"mic_audio.m4a", audioFile(12)}},
       {{Severity::error, "Microphone track persisted even though microphone capture was disabled."}}},
      {"microphone 0.75 s longer", false, true, {kMicTrack}, {},
       {{"screen.mov", screenMovie(12)}, {"mic_audio.m4a", audioFile(12.75)}}, {}, 12.75},
      {"microphone 0.76 s longer", false, true, {kMicTrack}, {},
       {{"screen.mov", screenMovie(12)}, {"mic_audio.m4a", audioFile(12.76)}},
       {{Severity::error, "Microphone/screen duration drift is 0.76s (limit 0.75s)."}}, 12.76},
      {"microphone file broken", false, true, {kMicTrack}, {kCameraTrack},
       {{"screen.mov", screenMovie(12)}, {"mic_audio.m4a", "moov atom not found"}, {"camera.mov", screenMovie(12)}},
       {{Severity::error, "Unable to inspect microphone media: moov atom not found"}}, std::nullopt, 12},
      {"microphone empty and silent", false, true, {kMicTrack}, {},
       {{"screen.mov", screenMovie(12)}, {"mic_audio.m4a", CaptureMediaInfo{0.02, false, false}}},
       {{Severity::error, "Microphone track duration is invalid (0.02)."},
        {Severity::error, "Microphone media has no audio track."},
        {Severity::error, "Microphone/screen duration drift is 11.98s (limit 0.75s)."}},
       0.02},
      {"clean camera", false, false, {}, {kCameraTrack},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", screenMovie(12.3, true)}}, {}, std::nullopt, 12.3},
      {"camera without video, long and drifting", false, false, {}, {cameraDrifting(100)},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", audioFile(13)}},
       {{Severity::error, "Camera track has no video stream."},
        {Severity::warning, "Camera/screen duration drift is 1.00s."},
        {Severity::warning, "Camera drift exceeds target (100 ms/h > 80 ms/h)."}},
       std::nullopt, 13},
      {"camera running slow", false, false, {}, {cameraDrifting(-500)},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", screenMovie(12)}}, {}, std::nullopt, 12},
      {"camera drift at the limit", false, false, {}, {cameraDrifting(80)},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", screenMovie(12)}}, {}, std::nullopt, 12},
      {"camera drift just past the limit", false, false, {}, {cameraDrifting(80.9)},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", screenMovie(12)}},
       {{Severity::warning, "Camera drift exceeds target (80 ms/h > 80 ms/h)."}}, std::nullopt, 12},
      {"camera file broken", false, false, {}, {kCameraTrack}, {{"screen.mov", screenMovie(12)}},
       {{Severity::error, "Unable to inspect camera media: No such file"}}},
      {"only the first camera counts", false, false, {}, {kCameraTrack, {"camera-2.mov", 0, 9000}},
       {{"screen.mov", screenMovie(12)}, {"camera.mov", screenMovie(12)}}, {}, std::nullopt, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder folder;
    const ProjectPackage package = writePackage(folder.path(), c.audioTracks, c.cameraTracks);
    const auto probe = std::make_shared<FakeCaptureMediaProbe>(c.answers);
    const CaptureSyncValidationReport report =
        validatorWith(probe).validate(package, recordingWith(c.systemAudio, c.microphone));
    EXPECT_EQ(report.mode, captureSyncMode({c.systemAudio, c.microphone}));
    EXPECT_EQ(report.issues, c.issues);
    EXPECT_EQ(report.microphoneDuration, c.microphoneDuration);
    EXPECT_EQ(report.cameraDuration, c.cameraDuration);
    const bool anyError = std::any_of(c.issues.begin(), c.issues.end(),
                                      [](const CaptureSyncIssue& issue) { return issue.severity == Severity::error; });
    EXPECT_EQ(report.passed(), !anyError);
  }
}

TEST(CaptureSyncValidatorTest, ModeComesFromTheOptionsAlone) {
  const struct {
    bool systemAudio;
    bool microphone;
    CaptureSyncMode mode;
    const char* raw;
  } cases[] = {{false, false, CaptureSyncMode::screenOnly, "screenOnly"},
               {true, false, CaptureSyncMode::screenSystemAudio, "screenSystemAudio"},
               {false, true, CaptureSyncMode::screenMicrophone, "screenMicrophone"},
               {true, true, CaptureSyncMode::screenSystemAudioMicrophone, "screenSystemAudioMicrophone"}};
  for (const auto& c : cases) {
    EXPECT_EQ(captureSyncMode({c.systemAudio, c.microphone}), c.mode);
    EXPECT_EQ(rawValue(c.mode), c.raw);
    EXPECT_EQ(fromRaw<CaptureSyncMode>(c.raw), c.mode);
  }
  EXPECT_FALSE(fromRaw<CaptureSyncMode>("screen"));
  EXPECT_FALSE(fromRaw<CaptureSyncIssueSeverity>("Warning"));
}

TEST(CaptureSyncValidatorTest, BrokenPackageEndsTheValidationAtOnce) {
  testing::TemporaryFolder folder;
  const ProjectPackage package = writePackage(folder.path(), {kMicTrack});
  fs::remove(folder / "mic_audio.m4a");
  const auto probe = std::make_shared<FakeCaptureMediaProbe>(std::map<std::string, FakeCaptureMediaProbe::Answer>{});
  const CaptureSyncValidationReport report = validatorWith(probe).validate(package, recordingWith(false, true));
  EXPECT_EQ(report, (CaptureSyncValidationReport{
                        .mode = CaptureSyncMode::screenMicrophone,
                        .issues = {{Severity::error,
                                    std::string("Package integrity validation failed: ") +
                                        ProjectPackageValidationError::requiredFileMissing("mic_audio.m4a").what()}}}));
  EXPECT_TRUE(probe->probed().empty());
}

TEST(CaptureSyncValidatorTest, UnreadableScreenEndsTheValidationAtOnce) {
  testing::TemporaryFolder folder;
  const ProjectPackage package = writePackage(folder.path(), {kMicTrack}, {kCameraTrack});
  const auto probe = std::make_shared<FakeCaptureMediaProbe>(
      std::map<std::string, FakeCaptureMediaProbe::Answer>{{"screen.mov", "moov atom not found"}});
  const CaptureSyncValidationReport report = validatorWith(probe).validate(package, recordingWith(true, true));
  EXPECT_EQ(report.summary(),
            "FAIL (screenSystemAudioMicrophone): screen=0.00s. [ERROR] Unable to inspect screen media: moov atom not "
            "found");
  EXPECT_EQ(probe->probed(), (std::vector<std::string>{"screen.mov"}));

  // A validator without a probe reports the same way rather than crashing.
  const CaptureSyncValidationReport unprobed =
      CaptureSyncValidator::make({}).validate(package, recordingWith(false, false));
  ASSERT_EQ(unprobed.issues.size(), 1u);
  EXPECT_EQ(unprobed.issues[0].message, "Unable to inspect screen media: No media probe is set.");
}

TEST(CaptureSyncValidatorTest, MissingMicrophoneTrackStopsBeforeTheCamera) {
  testing::TemporaryFolder folder;
  const ProjectPackage package = writePackage(folder.path(), {}, {kCameraTrack});
  const auto probe = std::make_shared<FakeCaptureMediaProbe>(std::map<std::string, FakeCaptureMediaProbe::Answer>{
      {"screen.mov", screenMovie(12, true)}, {"camera.mov", audioFile(1)}});
  const CaptureSyncValidationReport report = validatorWith(probe).validate(package, recordingWith(false, true));
  ASSERT_EQ(report.issues.size(), 2u);
  EXPECT_EQ(report.issues.back(),
            (CaptureSyncIssue{Severity::error, "Microphone mode expected a microphone track in manifest."}));
  EXPECT_EQ(report.screenDuration, 12);
  EXPECT_FALSE(report.microphoneDuration);
  EXPECT_FALSE(report.cameraDuration);
  EXPECT_EQ(probe->probed(), (std::vector<std::string>{"screen.mov"}));
}

TEST(CaptureSyncValidatorTest, LimitsHaveAFloor) {
  const auto probe = std::make_shared<FakeCaptureMediaProbe>(std::map<std::string, FakeCaptureMediaProbe::Answer>{
      {"screen.mov", screenMovie(12)}, {"mic_audio.m4a", audioFile(12.15)}, {"camera.mov", screenMovie(12)}});
  for (const double limit : {0.0, -3.0, kNaN}) {
    const CaptureSyncValidator validator = CaptureSyncValidator::make(
        {.probe = probe, .maxTrackDriftSeconds = limit, .maxCameraDriftMillisecondsPerHour = limit});
    EXPECT_EQ(validator.maxTrackDriftSeconds, 0.1);
    EXPECT_EQ(validator.maxCameraDriftMillisecondsPerHour, 1);
  }
  const CaptureSyncValidator floored = CaptureSyncValidator::make({.probe = probe, .maxTrackDriftSeconds = 0,
                                                                   .maxCameraDriftMillisecondsPerHour = 0});
  testing::TemporaryFolder folder;
  const ProjectPackage package = writePackage(folder.path(), {kMicTrack}, {cameraDrifting(1.5)});
  EXPECT_EQ(floored.validate(package, recordingWith(false, true)).issues,
            (std::vector<CaptureSyncIssue>{
                {Severity::error, "Microphone/screen duration drift is 0.15s (limit 0.10s)."},
                {Severity::warning, "Camera drift exceeds target (1 ms/h > 1 ms/h)."}}));

  const CaptureSyncValidator kept = CaptureSyncValidator::make(
      {.probe = probe, .maxTrackDriftSeconds = 2.5, .maxCameraDriftMillisecondsPerHour = 500});
  EXPECT_EQ(kept.maxTrackDriftSeconds, 2.5);
  EXPECT_EQ(kept.maxCameraDriftMillisecondsPerHour, 500);
}

TEST(CaptureSyncValidatorTest, SummaryListsDurationsAndFindingsInOrder) {
  using Report = CaptureSyncValidationReport;
  const struct {
    Report report;
    const char* summary;
  } cases[] = {
      {Report::make({.screenDuration = 12}), "PASS (screenOnly): screen=12.00s. No issues."},
      {Report::make({.mode = CaptureSyncMode::screenSystemAudioMicrophone,
                     .screenDuration = 12.004,
                     .microphoneDuration = 12.3,
                     .cameraDuration = 11.899}),
       "PASS (screenSystemAudioMicrophone): screen=12.00s, mic=12.30s, camera=11.90s. No issues."},
      {Report::make({.screenDuration = 12,
                     .issues = {{Severity::warning, "Screen media contains audio."}, {Severity::error, "Broken."}}}),
       "FAIL (screenOnly): screen=12.00s. [WARNING] Screen media contains audio. | [ERROR] Broken."},
      {Report::make({.screenDuration = 12, .cameraDuration = kNaN, .issues = {{Severity::warning, "Slow."}}}),
       "PASS (screenOnly): screen=12.00s, camera=nans. [WARNING] Slow."},
      {Report::make({.screenDuration = -4}), "PASS (screenOnly): screen=0.00s. No issues."},
      {Report::make({.screenDuration = kNaN}), "PASS (screenOnly): screen=0.00s. No issues."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summary);
    EXPECT_EQ(c.report.summary(), c.summary);
  }
}

TEST(CaptureSyncValidatorTest, TextsIgnoreTheCLocale) {
  testing::ScopedLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  testing::TemporaryFolder folder;
  const ProjectPackage package = writePackage(folder.path(), {kMicTrack});
  const auto probe = std::make_shared<FakeCaptureMediaProbe>(std::map<std::string, FakeCaptureMediaProbe::Answer>{
      {"screen.mov", screenMovie(0.5)}, {"mic_audio.m4a", audioFile(2.25)}});
  EXPECT_EQ(validatorWith(probe).validate(package, recordingWith(false, true)).summary(),
            "FAIL (screenMicrophone): screen=0.50s, mic=2.25s. [ERROR] Microphone/screen duration drift is 1.75s "
            "(limit 0.75s).");
}

// --- on generated media, through the real probe ---

class CaptureSyncValidatorMediaTest : public ::testing::Test {
 protected:
  // A 12-second screen movie (with system audio when asked) and a microphone file of `micSeconds`.
  ProjectPackage recordedPackage(bool systemAudio, std::optional<double> micSeconds) {
    testing::writeTestClip(folder_ / "screen.mov",
                           {.width = 128, .height = 72, .durationSeconds = 12, .withAudio = systemAudio});
    std::vector<AudioTrackDescriptor> tracks;
    if (micSeconds) {
      testing::writeTestClip(folder_ / "mic_audio.m4a",
                             {.durationSeconds = *micSeconds, .withVideo = false, .channels = 1});
      tracks.push_back(kMicTrack);
    }
    return writePackage(folder_.path(), tracks);
  }

  const CaptureSyncValidator validator_ = validatorWith(std::make_shared<FFmpegCaptureMediaProbe>());
  testing::TemporaryFolder folder_;
};

TEST_F(CaptureSyncValidatorMediaTest, CleanScreenRecordingPasses) {
  const ProjectPackage package = recordedPackage(false, std::nullopt);
  EXPECT_EQ(validator_.validate(package, recordingWith(false, false)).summary(),
            "PASS (screenOnly): screen=12.00s. No issues.");
}

TEST_F(CaptureSyncValidatorMediaTest, MicrophoneMayRunLongerByTheLimit) {
  const ProjectPackage within = recordedPackage(true, 12.75);
  const CaptureSyncValidationReport passed = validator_.validate(within, recordingWith(true, true));
  EXPECT_EQ(passed.summary(), "PASS (screenSystemAudioMicrophone): screen=12.00s, mic=12.75s. No issues.");

  const ProjectPackage beyond = recordedPackage(true, 12.76);
  EXPECT_EQ(validator_.validate(beyond, recordingWith(true, true)).summary(),
            "FAIL (screenSystemAudioMicrophone): screen=12.00s, mic=12.76s. [ERROR] Microphone/screen duration drift "
            "is 0.76s (limit 0.75s).");
}

TEST_F(CaptureSyncValidatorMediaTest, ScreenThatIsNoMovieFails) {
  const ProjectPackage package = writePackage(folder_.path());
  const std::string summary = validator_.validate(package, recordingWith(false, false)).summary();
  EXPECT_TRUE(summary.starts_with("FAIL (screenOnly): screen=0.00s. [ERROR] Unable to inspect screen media: "))
      << summary;
  EXPECT_EQ(summary.find('|'), std::string::npos) << summary;
}

}  // namespace capture_sync_validator_test
}  // namespace zividadaz
