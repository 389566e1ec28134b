#include "engine/render/composition/FFmpegCompositionFrameReader.h"

#include <algorithm>
#include <utility>

#include "engine/media/MediaTime.h"
#include "engine/render/composition/TemporalFrameQuantizer.h"

namespace zividadaz {
namespace {

const media::VideoTrackInfo& firstVideoTrack(const MediaComposition& composition) {
  if (composition.source.videoTracks.empty()) {
    throw media::FfmpegError("select video stream", AVERROR_STREAM_NOT_FOUND);
  }
  return composition.source.videoTracks.front();
}

// A reader that keeps the composition it reads alive.
class OwningFrameReader final : public CompositionFrameReading {
 public:
  OwningFrameReader(std::shared_ptr<const MediaComposition> composition, int decoderThreads)
      : composition_(std::move(composition)), reader_(*composition_, framePoolFor(*composition_), decoderThreads) {}

  Frame frameAt(double seconds) override { return reader_.frameAt(seconds); }

 private:
  std::shared_ptr<const MediaComposition> composition_;
  FFmpegCompositionFrameReader reader_;
};

}  // namespace

std::unique_ptr<CompositionFrameReading> openCompositionFrameReader(std::shared_ptr<const MediaComposition> composition,
                                                                    int decoderThreads) {
  return std::make_unique<OwningFrameReader>(std::move(composition), decoderThreads);
}

FFmpegCompositionFrameReader::FFmpegCompositionFrameReader(const MediaComposition& composition,
                                                           std::shared_ptr<media::FramePool> pool,
                                                           int decoderThreads)
    : composition_(composition),
      track_(firstVideoTrack(composition)),
      pool_(std::move(pool)),
      decoder_(composition.source.file, track_.streamIndex, std::max(decoderThreads, 1)),
      converter_(track_) {}

CompositionFrameReading::Frame FFmpegCompositionFrameReader::frameAt(double seconds) {
  const MediaComposition::SourcePosition position = composition_.sourcePosition(seconds);
  const std::int64_t ticks = track_.originTicks + media::ticksFromSeconds(position.sourceSeconds, track_.timeBase);
  const AVFrame& picture = decoder_.frameAt(ticks);
  const double pictureSeconds =
      media::secondsFromTicks(picture.best_effort_timestamp - track_.originTicks, track_.timeBase);
  const double actual =
      position.segment != nullptr ? compositionTime(*position.segment, pictureSeconds) : pictureSeconds;

  if (lastImage_.empty() || picture.best_effort_timestamp != lastPictureTicks_) {
    lastImage_ = {};  // its buffer may go back to the pool for the picture below
    media::VideoFrame converted = pool_->acquire();
    converter_.convert(picture, converted);
    lastImage_ = std::move(converted);
    lastPictureTicks_ = picture.best_effort_timestamp;
  }
  media::VideoFrame image = lastImage_;  // shares the pixels; the time below is this copy's own
  constexpr AVRational kTimeBase{1, TemporalFrameQuantizer::kTimeScale};
  image.setTime(media::ticksFromSeconds(actual, kTimeBase), kTimeBase);
  return {std::move(image), actual};
}

std::shared_ptr<media::FramePool> framePoolFor(const MediaComposition& composition) {
  if (composition.source.videoTracks.empty()) return nullptr;
  const media::BgraConverter converter(composition.source.videoTracks.front());
  return std::make_shared<media::FramePool>(converter.outputWidth(), converter.outputHeight());
}

}  // namespace zividadaz
