#include "engine/render/audio/ExtraAudioPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/render/composition/EffectBakingLog.h"
#include "engine/render/composition/PackageFile.h"

namespace zividadaz {
namespace {

// Lengths at or below this place nothing.
constexpr double kShortestPlacedSeconds = 0.001;

}  // namespace

std::vector<ExtraAudioPlacement> placeExtraAudio(const ExtraAudioTrack& track, const TimelineTimeMapper& mapper,
                                                 const std::filesystem::path& packageRoot,
                                                 std::vector<std::filesystem::path>* missing) {
  std::vector<ExtraAudioPlacement> placements;
  for (const ExtraAudioRegion& region : track.regions) {
    const PackageFile file = resolvePackageFile(region.filePath, packageRoot);
    if (file.kind == PackageFile::Kind::blank) continue;
    if (!file.isOpenable()) {
      // A path that leaves the package or names no regular file is not opened either; to the
      // user it is as absent as a missing file.
      if (missing != nullptr) {
        missing->push_back(file.location);
      } else {
        logEffectBakingRecoverableFailure("makeEditedComposition.extraAudioMissing",
                                          "Extra audio overlay file is missing.", {{"path", file.location.string()}});
      }
      continue;
    }
    media::MediaSourceInfo source = media::probeMediaSource(file.location);
    if (source.audioTracks.empty()) continue;
    const double regionLength = region.endTime - region.startTime;
    // A file that does not tell its length plays for the region's length.
    const double inserted = source.durationSeconds > 0 ? std::min(source.durationSeconds, regionLength) : regionLength;
    const EditedSeconds editedStart = mapper.editedTime(SourceSeconds(region.startTime));
    const double editedLength = std::max(mapper.editedTime(SourceSeconds(region.endTime)) - editedStart, 0.0);
    if (!(inserted > kShortestPlacedSeconds) || !(editedLength > kShortestPlacedSeconds)) continue;
    CompositionSegment segment{ClipTimeRange::make({.startTime = 0, .endTime = inserted}), editedStart.seconds(),
                               editedLength, inserted / editedLength};
    placements.push_back({std::move(source), segment, region.volume});
  }
  return placements;
}

}  // namespace zividadaz
