#pragma once

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// Recycles the sample buffers of packed float sound blocks (`AV_SAMPLE_FMT_FLT`, channels
// interleaved) of one rate and channel count, so a capture that makes a block for every read of
// its source allocates sample memory only until the blocks in flight are covered. A buffer goes
// back to the pool when the last frame holding it is gone, on whichever thread that happens;
// frames may outlive the pool. (The small frame header itself is FFmpeg's to allocate.)
//
// Any thread may call `acquire` (FFmpeg's buffer pool locks itself).
class AudioBlockPool {
 public:
  // Blocks of at most `maxSamples` samples (at least 1) per channel.
  AudioBlockPool(int sampleRate, int channels, int maxSamples);

  // A writable block of `samples` samples (1 to `maxSamples()`), pts unset, samples undefined.
  // Throws an `FfmpegError` for any other count and when memory runs out.
  FramePtr acquire(int samples);

  int maxSamples() const noexcept { return maxSamples_; }

 private:
  int sampleRate_;
  int channels_;
  int maxSamples_;
  BufferPoolPtr pool_;
};

}  // namespace zividadaz::media
