#pragma once

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// The reading position of one decoded stream: whether the decoder has been told that the
// packets have run out. A seek starts a new one.
struct StreamDecoding {
  bool flushSent = false;
};

// A decoder for stream `streamIndex` of `input`, which must be of `type`; every other stream of
// `input` is discarded from then on. The decoder knows the stream's time base, so it can move the
// time of a frame whose leading samples it drops. `threadCount` is libavcodec's (0 = one per
// core). Throws an `FfmpegError` when there is no such stream or its decoder cannot be opened.
CodecContextPtr openStreamDecoder(AVFormatContext& input, int streamIndex, AVMediaType type, int threadCount);

// Decodes the next frame of stream `streamIndex` into `frame`, reading packets from `input` into
// `packet` and feeding them to `codec` as it needs them; false once the stream has ended. Damaged
// packets and frames are skipped, as players do, and a read error past the start (a file cut off
// mid-write) ends the stream as its end does. Throws an `FfmpegError` only when memory runs out.
bool decodeNextFrame(AVFormatContext& input, AVCodecContext& codec, AVPacket& packet, int streamIndex, AVFrame& frame,
                     StreamDecoding& state);

}  // namespace zividadaz::media
