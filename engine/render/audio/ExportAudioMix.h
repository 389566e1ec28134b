#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/media/MediaSourceInfo.h"
#include "engine/project/ProjectPackage.h"
#include "engine/render/audio/AudioTrackLevel.h"
#include "engine/render/audio/ExtraAudioPlacement.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/timeline/model/AudioMixState.h"

namespace zividadaz {

// One audio track of an export: an audio stream of a file laid on the edited time line segment by
// segment, at its level. Outside its segments the track is silent.
struct ExportAudioTrack {
  std::filesystem::path file;
  int streamIndex = -1;
  // Seconds of the file's own time line, each placed at its edited start for its edited
  // duration; a segment whose lengths differ is retimed with the pitch kept.
  std::vector<CompositionSegment> segments;
  AudioTrackLevel level;
  // What the user knows the sound as, named when it cannot be read.
  ExportSource source = ExportSource::extraAudio;

  friend bool operator==(const ExportAudioTrack&, const ExportAudioTrack&) = default;
};

// The sound of an export as a plan: which tracks play where and how loud, over `durationSeconds`
// of edited time. Nothing is opened until an `ExportAudioMixer` reads it, so the plan is a plain
// value that any number of mixers (one per transcode attempt) may read.
struct ExportAudioMix {
  // In composition order: the recording's tracks, the package's microphone file, then one track
  // per placed extra-audio region.
  std::vector<ExportAudioTrack> tracks;
  double durationSeconds = 0;

  friend bool operator==(const ExportAudioMix&, const ExportAudioMix&) = default;
};

// The package's separate microphone recording, when the manifest lists one and its file is there;
// none when the manifest lists none, names a file outside the package or the file is missing.
// A listed file that is there but cannot be read as sound (it cannot be opened, or holds no
// sound) throws an `ExportSourceError` naming the microphone recording and the file: leaving it
// out would export a take without its narration and call that complete. A file cut short still
// opens; what it lacks is found where its data stops (`ExportAudioMixer`). It starts with the
// screen movie, so it shares the screen movie's time line.
std::optional<media::MediaSourceInfo> recordedMicrophoneAudio(const ProjectPackage& package);

// The mix of an export that reads `composition` (the recording, trimmed or edited) for
// `durationSeconds`: every audio track of the recording laid out by the composition's segments,
// then `microphone` laid out by the same segments with the `microphone` role, then the extra
// audio. The recording's tracks take their roles by position (system, microphone, then camera);
// levels and fades follow `mixState` (see `resolvedTrackLevel`). None when there is no audio
// track at all: the export is then silent and has no audio stream.
std::optional<ExportAudioMix> makeAudioMix(const MediaComposition& composition,
                                           const std::optional<media::MediaSourceInfo>& microphone,
                                           std::span<const ExtraAudioPlacement> extraAudio,
                                           const AudioMixState& mixState, double durationSeconds);

}  // namespace zividadaz
