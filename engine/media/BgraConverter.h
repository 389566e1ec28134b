#pragma once

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/media/VideoFrame.h"

namespace zividadaz::media {

// Turns decoded pictures of one video track into BGRA frames as the track is meant to be shown:
// non-square pixels scaled to square ones in the same swscale pass, then turned by the display
// matrix's quarter turns. Colours use the picture's own matrix when it names one and BT.709 when
// it does not (swscale would assume BT.601), with the picture's range.
//
// One thread at a time: it keeps swscale's context and a scratch frame for turned tracks.
class BgraConverter {
 public:
  explicit BgraConverter(const VideoTrackInfo& track);

  // Size of the frames `convert` writes: the track's displayed size in whole pixels (at least 1).
  int outputWidth() const noexcept { return turns_ % 2 == 0 ? uprightWidth_ : uprightHeight_; }
  int outputHeight() const noexcept { return turns_ % 2 == 0 ? uprightHeight_ : uprightWidth_; }

  // Writes `picture` into `target`, a writable frame of the output size. Throws an `FfmpegError`
  // when swscale cannot handle the picture's format.
  void convert(const AVFrame& picture, VideoFrame& target);

 private:
  void scale(const AVFrame& picture, VideoFrame& target);

  int uprightWidth_;  // square-pixel size before turning
  int uprightHeight_;
  int turns_;
  SwsContextPtr context_;
  int sourceWidth_ = 0;  // the pictures `context_` was made for
  int sourceHeight_ = 0;
  int sourceFormat_ = -1;
  int colorspace_ = -1;  // what `context_` was last set up for
  int fullRange_ = -1;
  VideoFrame scratch_;  // the unturned picture, for turned tracks only
};

// Writes `source` turned clockwise by `quarterTurns` (1 to 3) into `target`, whose sides match
// the turned picture.
void turnBgra(const VideoFrame& source, int quarterTurns, VideoFrame& target);

}  // namespace zividadaz::media
