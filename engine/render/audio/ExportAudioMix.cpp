#include "engine/render/audio/ExportAudioMix.h"

#include <algorithm>
#include <cmath>

#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/PackageFile.h"

namespace zividadaz {
namespace {

// The recording's own tracks by their role; the system's sound is the one the screen movie holds.
ExportSource recordedSource(const std::optional<AudioTrackRole>& role) {
  if (!role) return ExportSource::extraAudio;
  switch (*role) {
    case AudioTrackRole::system: return ExportSource::systemAudio;
    case AudioTrackRole::microphone: return ExportSource::microphone;
    case AudioTrackRole::camera: return ExportSource::camera;
  }
  return ExportSource::systemAudio;
}

}  // namespace

std::optional<media::MediaSourceInfo> recordedMicrophoneAudio(const ProjectPackage& package) {
  const std::vector<AudioTrackDescriptor>& tracks = package.manifest().audioTracks;
  const auto listed = std::find_if(tracks.begin(), tracks.end(), [](const AudioTrackDescriptor& track) {
    return track.kind == AudioTrackDescriptor::Kind::microphone;
  });
  if (listed == tracks.end()) return std::nullopt;
  // The manifest comes from disk and names files inside the package: never anything outside it.
  if (std::filesystem::path(listed->fileName).is_absolute()) return std::nullopt;
  const PackageFile file = resolvePackageFile(listed->fileName, package.rootURL());
  if (!file.isOpenable()) return std::nullopt;
  return probeRecordedSource(ExportSource::microphone, file.location, AVMEDIA_TYPE_AUDIO);
}

std::optional<ExportAudioMix> makeAudioMix(const MediaComposition& composition,
                                           const std::optional<media::MediaSourceInfo>& microphone,
                                           std::span<const ExtraAudioPlacement> extraAudio,
                                           const AudioMixState& mixState, double durationSeconds) {
  const std::vector<media::AudioTrackInfo>& recorded = composition.source.audioTracks;
  if (recorded.empty() && !microphone && extraAudio.empty()) return std::nullopt;

  std::vector<std::optional<double>> extraVolumes(recorded.size());
  for (const ExtraAudioPlacement& placement : extraAudio) extraVolumes.emplace_back(placement.volume);
  const std::vector<AudioMixInput> inputs = positionalMixInputs(extraVolumes);

  ExportAudioMix mix;
  mix.durationSeconds = std::isfinite(durationSeconds) ? std::max(durationSeconds, 0.0) : 0;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    mix.tracks.push_back({composition.source.file, recorded[i].streamIndex, composition.segments,
                          resolvedTrackLevel(inputs[i], mixState), recordedSource(inputs[i].role)});
  }
  if (microphone) {
    mix.tracks.push_back({microphone->file, microphone->audioTracks.front().streamIndex, composition.segments,
                          resolvedTrackLevel({AudioTrackRole::microphone, 1}, mixState), ExportSource::microphone});
  }
  for (std::size_t i = 0; i < extraAudio.size(); ++i) {
    const ExtraAudioPlacement& placement = extraAudio[i];
    if (placement.source.audioTracks.empty()) continue;
    mix.tracks.push_back({placement.source.file, placement.source.audioTracks.front().streamIndex,
                          {placement.segment}, resolvedTrackLevel(inputs[recorded.size() + i], mixState),
                          ExportSource::extraAudio});
  }
  return mix;
}

}  // namespace zividadaz
