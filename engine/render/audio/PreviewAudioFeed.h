#pragma once

#include <cstddef>
#include <memory>

#include "engine/media/AudioFormat.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/audio/ExportAudioMixer.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz::render {

// The preview's sound from one start of playback: the export's mix over the whole recording at 1×,
// read from `fromSeconds` on and handed to a `PreviewAudioOutput` as interleaved floats. Levels,
// mutes and the microphone file's role are the export's; the fades lie at the ends of
// `fadeRange` (the trim, or the whole take), where the export starts and ends.
//
// Made on the owner's thread, then pulled on the sound device's thread only (one at a time); not
// copyable. Nothing is allocated per pull once the first block has been read.
class PreviewAudioFeed {
 public:
  // Opens the audible tracks at `fromSeconds`. Throws an `FfmpegError` when one cannot be opened.
  PreviewAudioFeed(const ExportAudioMix& mix, double fromSeconds, ClipTimeRange fadeRange,
                   media::AudioFormat format = {});
  PreviewAudioFeed(const PreviewAudioFeed&) = delete;
  PreviewAudioFeed& operator=(const PreviewAudioFeed&) = delete;

  // Writes up to `frames` sample frames of interleaved channels; fewer (down to 0) once the
  // recording's sound has ended. Never throws: a track that cannot be read ends the sound (logged).
  std::size_t pull(float* interleaved, std::size_t frames) noexcept;

  media::AudioFormat format() const noexcept { return format_; }

 private:
  media::AudioFormat format_;
  std::unique_ptr<ExportAudioMixer> mixer_;
  media::FramePtr block_;    // the block being handed out
  int blockOffset_ = 0;      // its samples already handed out
  bool ended_ = false;
};

// `mix` as heard from `seconds` on: every segment moved `seconds` earlier and cut at 0, the
// duration shortened to match (never below 0).
ExportAudioMix audioMixFrom(const ExportAudioMix& mix, double seconds);

}  // namespace zividadaz::render
