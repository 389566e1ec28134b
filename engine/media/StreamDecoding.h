#pragma once

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// The reading position of one decoded stream: whether the decoder has been told that the
// packets have run out. A seek starts a new one.
struct StreamDecoding {
  bool flushSent = false;
};

// Decodes the next frame of stream `streamIndex` into `frame`, reading packets from `input` into
// `packet` and feeding them to `codec` as it needs them; false once the stream has ended. Damaged
// packets and frames are skipped, as players do, and a read error past the start (a file cut off
// mid-write) ends the stream as its end does. Throws an `FfmpegError` only when memory runs out.
bool decodeNextFrame(AVFormatContext& input, AVCodecContext& codec, AVPacket& packet, int streamIndex, AVFrame& frame,
                     StreamDecoding& state);

}  // namespace zividadaz::media
