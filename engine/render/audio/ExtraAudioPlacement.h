#pragma once

#include <filesystem>
#include <vector>

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/timeline/tracks/ExtraAudioTrack.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {

// One extra-audio region placed on the edited time line: the first audio track of `source`
// plays file seconds 0 to I (the file's length, at most the region's) fitted to the region's
// whole edited span, so a speed region inside it retimes the clip evenly and a file shorter than
// its region is stretched to fill it.
struct ExtraAudioPlacement {
  media::MediaSourceInfo source;
  CompositionSegment segment;  // file seconds 0..I at the region's edited start, for its edited length
  double volume = 1;           // as the region stores it; the mix clamps it
};

// The extra-audio regions of an export timeline (already cut to the trim) placed by `mapper`, in
// region order. A region's file path is resolved against `packageRoot` as the edit model's file
// paths are. Left out: a blank path; a file that is missing or may not be opened (logged once,
// "makeEditedComposition.extraAudioMissing" with its "path", or, given `missing`, added to it
// unlogged for a caller that logs only the paths a user settles on); a file without an audio
// track; a region whose inserted or edited length is 0.001 s or less. Throws the `FfmpegError`
// of a file that is there but cannot be read as media.
std::vector<ExtraAudioPlacement> placeExtraAudio(const ExtraAudioTrack& track, const TimelineTimeMapper& mapper,
                                                 const std::filesystem::path& packageRoot,
                                                 std::vector<std::filesystem::path>* missing = nullptr);

}  // namespace zividadaz
