#pragma once

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// The shape of the sample blocks handed between audio stages: 32-bit float, planar
// (AV_SAMPLE_FMT_FLTP), at `sampleRate` with the default layout of `channels`. Frames carry
// pts in ticks of 1/sampleRate.
struct AudioFormat {
  int sampleRate = 48000;
  int channels = 2;

  AVRational timeBase() const noexcept { return AVRational{1, sampleRate}; }

  friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// A frame of `format` with room for `samples` samples (its `nb_samples`), contents undefined.
// Throws an `FfmpegError` when memory runs out.
FramePtr allocateAudioFrame(AudioFormat format, int samples);

// Makes `frame` (of `format`, or empty) hold at least `samples` writable samples, reallocating
// only when it is too small; `nb_samples` becomes `samples`.
void reserveAudioFrame(AVFrame& frame, AudioFormat format, int samples);

}  // namespace zividadaz::media
