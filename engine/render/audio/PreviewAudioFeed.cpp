#include "engine/render/audio/PreviewAudioFeed.h"

#include <algorithm>
#include <cmath>

#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::render {

ExportAudioMix audioMixFrom(const ExportAudioMix& mix, double seconds) {
  const double start = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0;
  ExportAudioMix heard;
  heard.durationSeconds = std::max(mix.durationSeconds - start, 0.0);
  for (const ExportAudioTrack& track : mix.tracks) {
    ExportAudioTrack moved = track;
    moved.segments.clear();
    for (const CompositionSegment& segment : track.segments) {
      const double end = segment.editedStartTime + segment.editedDuration;
      if (end <= start) continue;
      const double cut = std::max(start - segment.editedStartTime, 0.0);  // edited seconds left out
      CompositionSegment kept = segment;
      kept.sourceRange.startTime = std::min(segment.sourceRange.startTime + cut * segment.speed, segment.sourceRange.endTime);
      kept.editedStartTime = std::max(segment.editedStartTime - start, 0.0);
      kept.editedDuration = segment.editedDuration - cut;
      moved.segments.push_back(kept);
    }
    heard.tracks.push_back(std::move(moved));
  }
  return heard;
}

PreviewAudioFeed::PreviewAudioFeed(const ExportAudioMix& mix, double fromSeconds, ClipTimeRange fadeRange,
                                   media::AudioFormat format)
    : format_(format) {
  const double start = std::isfinite(fromSeconds) ? std::max(fromSeconds, 0.0) : 0;
  const ClipTimeRange fades = ClipTimeRange::make(fadeRange);
  mixer_ = std::make_unique<ExportAudioMixer>(
      audioMixFrom(mix, start), format, ExportAudioMixer::kDefaultSamplesPerBlock,
      ExportAudioMixer::FadeSpan{start - fades.startTime, fades.endTime - fades.startTime},
      media::DamagedData::skip);
}

std::size_t PreviewAudioFeed::pull(float* interleaved, std::size_t frames) noexcept {
  std::size_t written = 0;
  const int channels = format_.channels;
  while (written < frames && !ended_) {
    if (!block_ || blockOffset_ >= block_->nb_samples) {
      try {
        block_ = mixer_->nextBlock();
      } catch (const std::exception& error) {
        kitFailureLog("PreviewAudioFeed").log("pull.nextBlock", error);
        block_.reset();
      }
      blockOffset_ = 0;
      if (!block_) {
        ended_ = true;
        break;
      }
    }
    const auto count = std::min<std::size_t>(frames - written, static_cast<std::size_t>(block_->nb_samples - blockOffset_));
    for (int c = 0; c < channels; ++c) {
      const auto* plane = reinterpret_cast<const float*>(block_->data[c]) + blockOffset_;
      float* out = interleaved + written * channels + c;
      for (std::size_t i = 0; i < count; ++i) out[i * channels] = plane[i];
    }
    written += count;
    blockOffset_ += static_cast<int>(count);
  }
  return written;
}

}  // namespace zividadaz::render
