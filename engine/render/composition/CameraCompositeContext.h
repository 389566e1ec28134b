#pragma once

#include <memory>
#include <optional>

#include "engine/project/ProjectPackage.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/timeline/styles/CameraPiPStyle.h"

namespace zividadaz {

// What the picture-in-picture of one export needs from the camera movie, opened once while the
// render plan is built and read by every render worker. Immutable; the sampler is safe for
// concurrent use.
struct CameraCompositeContext {
  std::shared_ptr<TemporalFrameSampler> sampler;  // owns the camera movie's readers
  CameraPiPStyle style;
  double timebaseOffsetSeconds = 0;    // camera start minus screen start
  double driftMillisecondsPerHour = 0; // how much longer the camera runs than the screen
  double durationSeconds = 0;          // finite, above 0
  double sourceStartOffsetSeconds = 0; // the trim's start in source seconds, at least 0

  // Equal contexts read the same sampler.
  friend bool operator==(const CameraCompositeContext&, const CameraCompositeContext&) = default;
};

// The instant of the camera movie that shows source time `sourceSeconds` of the export:
// u = sourceSeconds + trim start, then u - offset (a camera that started 0.25 s late shows screen
// second 1.0 at its own 0.75) plus the drift's u x ms-per-hour / 3,600,000, kept in
// [0, duration]. A result that is not a number is 0.
double cameraTimeSeconds(const CameraCompositeContext& context, double sourceSeconds);

// The context of the package's first camera track, or none: picture-in-picture disabled (the disk
// is not touched), no camera track, no camera file, or a whole movie without a usable duration. A
// camera file that is there but cannot be read (it cannot be opened, or holds no picture) throws
// an `ExportSourceError` naming the camera recording and the file, as a damaged microphone file
// does: an export without the tile the user placed is not complete. `fallbackFPS` stands in for a
// camera rate that cannot be read.
//
// An export gives `exportedUntilSeconds`, the source time its last frame shows: then a picture
// the sampler cannot read throws an `ExportSourceError` naming the camera file, and so does a
// file cut short (it stops inside a fragment) whose pictures end before that frame needs them, or
// that lists none at all. A preview gives none: a picture that cannot be read is logged and its
// tile left out.
std::optional<CameraCompositeContext> makeCameraCompositeContext(
    const ProjectPackage& package, const CameraPiPStyle& style, double fallbackFPS, double sourceStartOffsetSeconds,
    std::optional<double> exportedUntilSeconds = std::nullopt);

}  // namespace zividadaz
