#pragma once

#include <memory>

#include "engine/capture/coordinator/CaptureMediaProbing.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/coordinator/CaptureSyncValidationReport.h"
#include "engine/project/ProjectPackage.h"

namespace zividadaz {

// Checks the package a recording has just written against the options it was started with: the
// package's own integrity, a usable screen movie with video, exactly the audio the options
// asked for, and microphone and camera files about as long as the screen movie. Never throws and
// writes nothing: every problem becomes an issue of the report. Keeps no state; the probe reads
// the files one after another (screen, microphone, camera), on the calling thread.
struct CaptureSyncValidator {
  std::shared_ptr<const CaptureMediaProbing> probe{};
  // Largest accepted difference between a track's and the screen movie's duration.
  double maxTrackDriftSeconds = 0.75;
  // Largest accepted camera clock drift the manifest records.
  double maxCameraDriftMillisecondsPerHour = 80;

  // `fields` with each limit raised to its floor (0.1 s and 1 ms/h; NaN too).
  static CaptureSyncValidator make(CaptureSyncValidator fields);

  // Only `options.audio` is read.
  CaptureSyncValidationReport validate(const ProjectPackage& package, const CaptureOptions& options) const;
};

}  // namespace zividadaz
