#include "engine/render/composition/CameraCompositeContext.h"

#include <algorithm>
#include <cmath>

#include "engine/media/MediaSourceInfo.h"
#include "engine/media/MovieFragments.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/PackageFile.h"
#include "engine/render/composition/SourceProbing.h"

namespace zividadaz {

namespace {

double unclampedCameraTime(const CameraCompositeContext& context, double sourceSeconds) {
  const double u = sourceSeconds + context.sourceStartOffsetSeconds;
  return u - context.timebaseOffsetSeconds + u * context.driftMillisecondsPerHour / 3'600'000;
}

// A fragmented movie cut inside a fragment's table reads as one recorded shorter (or, cut inside
// its first, as one without pictures): only its boxes tell that more was written.
void failIfCutInsideAFragment(const std::filesystem::path& file) {
  if (readingSource(ExportSource::camera, file, [&] { return media::stopsInsideAFragment(file); })) {
    throw ExportSourceError(ExportSource::camera, file,
                            media::DamagedMediaError("Reading the video stream (the file stops inside a fragment)",
                                                     AVERROR_EOF));
  }
}

}  // namespace

double cameraTimeSeconds(const CameraCompositeContext& context, double sourceSeconds) {
  const double camera = unclampedCameraTime(context, sourceSeconds);
  if (std::isnan(camera)) {
    return 0;
  }
  return std::clamp(camera, 0.0, context.durationSeconds);
}

std::optional<CameraCompositeContext> makeCameraCompositeContext(const ProjectPackage& package,
                                                                 const CameraPiPStyle& style, double fallbackFPS,
                                                                 double sourceStartOffsetSeconds,
                                                                 std::optional<double> exportedUntilSeconds) {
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
  if (!std::isfinite(info.durationSeconds) || info.durationSeconds <= 0) {
    if (exportedUntilSeconds) failIfCutInsideAFragment(file.location);
    return std::nullopt;
  }
  const double rate = SourceProbing::inferredSourceFrameRate(info, fallbackFPS);
  const std::optional<ExportSource> failsAs =
      exportedUntilSeconds ? std::optional<ExportSource>(ExportSource::camera) : std::nullopt;
  CameraCompositeContext context;
  context.durationSeconds = info.durationSeconds;
  context.sampler = makeTemporalFrameSampler(MediaComposition::wholeSource(std::move(info)), rate,
                                             TemporalFrameSampler::kDefaultCacheBytes, failsAs);
  context.style = style;
  context.timebaseOffsetSeconds = track.timebaseOffsetSeconds;
  context.driftMillisecondsPerHour = track.driftMillisecondsPerHour;
  context.sourceStartOffsetSeconds = std::isnan(sourceStartOffsetSeconds) ? 0 : std::max(sourceStartOffsetSeconds, 0.0);
  // Cut short, the export would hold the last picture where the rest belongs.
  if (exportedUntilSeconds && unclampedCameraTime(context, *exportedUntilSeconds) > context.durationSeconds + 1 / rate) {
    failIfCutInsideAFragment(file.location);
  }
  return context;
}

}  // namespace zividadaz
