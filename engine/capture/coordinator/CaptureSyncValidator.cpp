#include "engine/capture/coordinator/CaptureSyncValidator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextFormat.h"
#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {
namespace {

using Severity = CaptureSyncIssueSeverity;

constexpr double kMinimumTrackDriftSeconds = 0.1;
constexpr double kMinimumCameraDriftMillisecondsPerHour = 1;
// A duration at or below this is no recording.
constexpr double kMinimumMediaSeconds = 0.05;

bool isValidDuration(double seconds) { return std::isfinite(seconds) && seconds > kMinimumMediaSeconds; }

// A drift figure cut toward zero; beyond 64 bits it keeps every digit rather than wrapping.
std::string wholeNumberText(double value) { return formatFixed(std::trunc(value), 0); }

// What one probe of a file gave: the facts, or the failure's text.
struct ProbeOutcome {
  std::optional<CaptureMediaInfo> info;
  std::string failure;
};

class Validation {
 public:
  Validation(const CaptureSyncValidator& validator, const ProjectPackage& package, const AudioCaptureOptions& audio)
      : validator_(validator), package_(package), audio_(audio) {}

  CaptureSyncValidationReport run() {
    try {
      package_.validateIntegrity();
    } catch (...) {
      return failedAtOnce("Package integrity validation failed: " + underlyingErrorText(std::current_exception()));
    }

    const ProbeOutcome screen = probe(package_.screenURL());
    if (!screen.info) return failedAtOnce("Unable to inspect screen media: " + screen.failure);
    screen_ = *screen.info;

    checkScreen();
    checkSystemAudio();
    if (!checkMicrophone()) return report();
    checkCamera();
    return report();
  }

 private:
  ProbeOutcome probe(const std::filesystem::path& file) const {
    try {
      if (!validator_.probe) throw std::logic_error("No media probe is set.");
      return {validator_.probe->mediaInfo(file), {}};
    } catch (...) {
      return {std::nullopt, underlyingErrorText(std::current_exception())};
    }
  }

  void add(Severity severity, std::string message) { issues_.push_back({severity, std::move(message)}); }

  CaptureSyncValidationReport failedAtOnce(std::string message) {
    return CaptureSyncValidationReport::make(
        {.mode = captureSyncMode(audio_), .issues = {{Severity::error, std::move(message)}}});
  }

  CaptureSyncValidationReport report() {
    return CaptureSyncValidationReport::make({.mode = captureSyncMode(audio_),
                                              .screenDuration = screen_.duration,
                                              .microphoneDuration = microphoneDuration_,
                                              .cameraDuration = cameraDuration_,
                                              .issues = std::move(issues_)});
  }

  void checkScreen() {
    if (!isValidDuration(screen_.duration)) {
      add(Severity::error, "Screen media duration is invalid (" + formatShortestDecimal(screen_.duration) + ").");
    }
    if (!screen_.hasVideoTrack) add(Severity::error, "Screen media has no video track.");
  }

  void checkSystemAudio() {
    const auto& tracks = package_.manifest().audioTracks;
    const bool systemTrack = std::any_of(tracks.begin(), tracks.end(), [](const AudioTrackDescriptor& track) {
      return track.kind == AudioTrackDescriptor::Kind::system;
    });
    if (audio_.includeSystemAudio) {
      // The capture muxes system audio into the screen movie, so a track there is enough.
      if (!systemTrack && !screen_.hasAudioTrack) {
        add(Severity::error, "System-audio mode expected an audio track, but none was found.");
      }
      return;
    }
    if (systemTrack) {
      add(Severity::error, "System audio track persisted even though system audio capture was disabled.");
    }
    if (screen_.hasAudioTrack) {
      add(Severity::warning, "Screen media contains audio even though system audio capture was disabled.");
    }
  }

  // False when the validation ends here (the microphone track the options ask for is missing).
  bool checkMicrophone() {
    const auto& tracks = package_.manifest().audioTracks;
    const auto track = std::find_if(tracks.begin(), tracks.end(), [](const AudioTrackDescriptor& t) {
      return t.kind == AudioTrackDescriptor::Kind::microphone;
    });
    if (!audio_.includeMicrophone) {
      if (track != tracks.end()) {
        add(Severity::error, "Microphone track persisted even though microphone capture was disabled.");
      }
      return true;
    }
    if (track == tracks.end()) {
      add(Severity::error, "Microphone mode expected a microphone track in manifest.");
      return false;
    }
    const ProbeOutcome microphone = probe(package_.audioURL(*track));
    if (!microphone.info) {
      add(Severity::error, "Unable to inspect microphone media: " + microphone.failure);
      return true;
    }
    const CaptureMediaInfo& mic = *microphone.info;
    if (!isValidDuration(mic.duration)) {
      add(Severity::error, "Microphone track duration is invalid (" + formatShortestDecimal(mic.duration) + ").");
    }
    if (!mic.hasAudioTrack) add(Severity::error, "Microphone media has no audio track.");
    const double drift = std::fabs(mic.duration - screen_.duration);
    if (drift > validator_.maxTrackDriftSeconds) {
      add(Severity::error, "Microphone/screen duration drift is " + formatFixed(drift, 2) + "s (limit " +
                               formatFixed(validator_.maxTrackDriftSeconds, 2) + "s).");
    }
    microphoneDuration_ = mic.duration;
    return true;
  }

  void checkCamera() {
    const auto& tracks = package_.manifest().cameraTracks;
    if (tracks.empty()) return;
    const CameraTrackDescriptor& track = tracks.front();
    const ProbeOutcome camera = probe(package_.cameraURL(track));
    if (!camera.info) {
      add(Severity::error, "Unable to inspect camera media: " + camera.failure);
      return;
    }
    const CaptureMediaInfo& cam = *camera.info;
    if (!cam.hasVideoTrack) add(Severity::error, "Camera track has no video stream.");
    const double drift = std::fabs(cam.duration - screen_.duration);
    if (drift > validator_.maxTrackDriftSeconds) {
      add(Severity::warning, "Camera/screen duration drift is " + formatFixed(drift, 2) + "s.");
    }
    // Signed: a camera running slow by any amount raises nothing.
    if (track.driftMillisecondsPerHour > validator_.maxCameraDriftMillisecondsPerHour) {
      add(Severity::warning, "Camera drift exceeds target (" + wholeNumberText(track.driftMillisecondsPerHour) +
                                 " ms/h > " + wholeNumberText(validator_.maxCameraDriftMillisecondsPerHour) +
                                 " ms/h).");
    }
    cameraDuration_ = cam.duration;
  }

  const CaptureSyncValidator& validator_;
  const ProjectPackage& package_;
  const AudioCaptureOptions& audio_;
  CaptureMediaInfo screen_;
  std::optional<double> microphoneDuration_;
  std::optional<double> cameraDuration_;
  std::vector<CaptureSyncIssue> issues_;
};

}  // namespace

CaptureSyncValidator CaptureSyncValidator::make(CaptureSyncValidator fields) {
  fields.maxTrackDriftSeconds = atLeast(fields.maxTrackDriftSeconds, kMinimumTrackDriftSeconds);
  fields.maxCameraDriftMillisecondsPerHour =
      atLeast(fields.maxCameraDriftMillisecondsPerHour, kMinimumCameraDriftMillisecondsPerHour);
  return fields;
}

CaptureSyncValidationReport CaptureSyncValidator::validate(const ProjectPackage& package,
                                                           const CaptureOptions& options) const {
  return Validation(*this, package, options.audio).run();
}

}  // namespace zividadaz
