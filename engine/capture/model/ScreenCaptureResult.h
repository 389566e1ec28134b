#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/model/CameraCaptureTrackResult.h"
#include "engine/capture/model/CaptureDeliveryReport.h"
#include "engine/capture/model/CaptureGeometrySample.h"
#include "engine/capture/model/CaptureTrackLoss.h"
#include "engine/project/ProjectManifest.h"

namespace zividadaz {

// What a stopped screen capture hands back: its files, its times and what went wrong on the way
// without stopping it.
struct ScreenCaptureResult {
  // The screen movie, with the system audio muxed in when it was asked for.
  std::filesystem::path screenSourceURL{};
  // Wall-clock seconds since 1970; `endedAt` is never earlier than `startedAt` after `make`.
  double startedAt = 0;
  double endedAt = 0;
  // Separate audio files by role (the microphone file under `microphone`).
  std::map<AudioTrackDescriptor::Kind, std::filesystem::path> optionalAudio{};
  std::optional<CameraCaptureTrackResult> cameraTrack{};
  // Non-fatal problems in the order they arose.
  std::vector<std::string> warnings{};
  // The window's geometry over time; empty for display and area recordings.
  std::vector<CaptureGeometrySample> geometrySamples{};
  // Sources that stopped delivering while the take went on, in the order they did.
  std::vector<CaptureTrackLoss> trackLosses{};
  // How the pictures got through, when the back end counts them.
  std::optional<CaptureDeliveryReport> delivery{};
  // The take ended before its stop (its writer failed, or it was saved after a failed stop):
  // `endedAt` is where its movie ends, and input after that is no part of it.
  bool endedEarly{false};

  // `fields` with the two times sanitised as `sanitizedCaptureTimes` does; the rest as given.
  static ScreenCaptureResult make(ScreenCaptureResult fields);

  // endedAt - startedAt when that is finite and at least 0 (fields may be written after
  // `make`), else 0.
  double duration() const;
};

}  // namespace zividadaz
