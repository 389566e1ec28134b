#pragma once

#include <cstdint>
#include <memory>

#include "engine/media/BgraConverter.h"
#include "engine/media/FramePool.h"
#include "engine/media/SequentialVideoDecoder.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/MediaComposition.h"

namespace zividadaz {

// Reads the first video track of a composition's movie with a sequential decoder and hands out
// its frames as BGRA, shown as the track is meant to be (square pixels, display matrix applied),
// in buffers of a pool shared with the other readers of the same composition. Asked again for the
// picture it converted last (an output rate above the source's, blur samples around an instant),
// it hands out that frame again, sharing its pixels, instead of converting the picture once more.
//
// One thread at a time.
class FFmpegCompositionFrameReader final : public CompositionFrameReading {
 public:
  // Opens the movie. Throws an `FfmpegError` when it has no video track or cannot be opened.
  // `pool` makes frames of the track's displayed size (`framePoolFor`). `decoderThreads` are
  // libavcodec's frame threads: one where the caller's own workers keep every core busy.
  FFmpegCompositionFrameReader(const MediaComposition& composition, std::shared_ptr<media::FramePool> pool,
                               int decoderThreads = 1);

  Frame frameAt(double seconds) override;

 private:
  const MediaComposition& composition_;
  const media::VideoTrackInfo& track_;
  std::shared_ptr<media::FramePool> pool_;
  media::SequentialVideoDecoder decoder_;
  media::BgraConverter converter_;
  media::VideoFrame lastImage_;  // the last picture converted; read only once handed out
  std::int64_t lastPictureTicks_ = 0;
};

// A reader of `composition` that keeps it alive for as long as the reader lives, with a pool of its
// own. Throws as the reader's constructor does.
std::unique_ptr<CompositionFrameReading> openCompositionFrameReader(std::shared_ptr<const MediaComposition> composition,
                                                                    int decoderThreads = 1);

// A pool for the frames readers of `composition` make; null when it has no video track.
std::shared_ptr<media::FramePool> framePoolFor(const MediaComposition& composition);

}  // namespace zividadaz
