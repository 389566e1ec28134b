#pragma once

#include <cstdint>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// The reading position of one decoded stream: whether the decoder has been told that the
// packets have run out, why they did (AVERROR_EOF at the end, else the reader's error), and the
// decoding time of the last packet read for the stream (to tell a stream that ends where its
// index does from one whose data stops short). A seek starts a new one.
struct StreamDecoding {
  bool flushSent = false;
  int readError = 0;
  // Its decoding time, or its presentation time for a container that gives packets no other.
  std::int64_t lastPacketDts = AV_NOPTS_VALUE;
};

// Whether the packets read since the last seek stopped before the last one `stream`'s index lists
// (none read at all while the index lists some counts too): the data of a file copied or written
// in part, whose index (a fragment's table read before its data, or a whole sample table) says
// more was recorded. A stream that ends where its index does ended by design.
bool packetsStoppedShort(AVStream& stream, const StreamDecoding& state) noexcept;

// What a decode error does: fail, as an export must (a picture shown in place of a damaged one
// would freeze the movie unnoticed, and skipped sound leaves a silent hole), or skip the damaged
// packet, as players do.
enum class DamagedData { skip, fail };

// A decoder for stream `streamIndex` of `input`, which must be of `type`; every other stream of
// `input` is discarded from then on. The decoder knows the stream's time base, so it can move the
// time of a frame whose leading samples it drops. `threadCount` is libavcodec's (0 = one per
// core). A `maxPixels` above 0 makes the decoder refuse, before allocating it, any picture of more
// pixels (0 leaves FFmpeg's own bound). Throws an `FfmpegError` when there is no such stream or its
// decoder cannot be opened.
CodecContextPtr openStreamDecoder(AVFormatContext& input, int streamIndex, AVMediaType type, int threadCount,
                                  std::int64_t maxPixels = 0);

// Decodes the next frame of stream `streamIndex` into `frame`, reading packets from `input` into
// `packet` and feeding them to `codec` as it needs them; false once the stream has ended. A read
// error past the start ends the stream as its end does (`state` keeps it, and the last packet's
// time, for callers that must tell the two apart). Throws an `FfmpegError` when memory runs out
// and, with `DamagedData::fail`, a `DamagedMediaError` with the decoder's error for a packet or
// frame it cannot decode.
bool decodeNextFrame(AVFormatContext& input, AVCodecContext& codec, AVPacket& packet, int streamIndex, AVFrame& frame,
                     StreamDecoding& state, DamagedData damaged);

}  // namespace zividadaz::media
