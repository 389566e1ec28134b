#include "engine/render/composition/CameraCompositeContext.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/PackageFile.h"
#include "engine/render/composition/SourceProbing.h"

namespace zividadaz {

double cameraTimeSeconds(const CameraCompositeContext& context, double sourceSeconds) {
  const double u = sourceSeconds + context.sourceStartOffsetSeconds;
  const double camera = u - context.timebaseOffsetSeconds + u * context.driftMillisecondsPerHour / 3'600'000;
  if (std::isnan(camera)) {
    return 0;
  }
  return std::clamp(camera, 0.0, context.durationSeconds);
}

std::optional<CameraCompositeContext> makeCameraCompositeContext(const ProjectPackage& package,
                                                                 const CameraPiPStyle& style, double fallbackFPS,
                                                                 double sourceStartOffsetSeconds) {
  if (!style.enabled || package.manifest().cameraTracks.empty()) {
    return std::nullopt;
  }
  const CameraTrackDescriptor& track = package.manifest().cameraTracks.front();
  // The name comes from the manifest on disk: it must stay inside the package and name a
  // regular file (an absolute name would replace the package folder when appended).
  if (track.fileName.empty() || track.fileName.front() == '/') {
    return std::nullopt;
  }
  const PackageFile file = resolvePackageFile(track.fileName, package.rootURL());
  if (!file.isOpenable()) {
    return std::nullopt;
  }
  media::MediaSourceInfo info = probeRecordedSource(ExportSource::camera, file.location, AVMEDIA_TYPE_VIDEO);
  if (!std::isfinite(info.durationSeconds) || info.durationSeconds <= 0) return std::nullopt;
  const double rate = SourceProbing::inferredSourceFrameRate(info, fallbackFPS);
  CameraCompositeContext context;
  context.durationSeconds = info.durationSeconds;
  context.sampler = makeTemporalFrameSampler(MediaComposition::wholeSource(std::move(info)), rate);
  context.style = style;
  context.timebaseOffsetSeconds = track.timebaseOffsetSeconds;
  context.driftMillisecondsPerHour = track.driftMillisecondsPerHour;
  context.sourceStartOffsetSeconds = std::isnan(sourceStartOffsetSeconds) ? 0 : std::max(sourceStartOffsetSeconds, 0.0);
  return context;
}

}  // namespace zividadaz
