#include "engine/media/StillPictureDecoding.h"

#include <cerrno>
#include <cstdint>

#include "engine/media/StreamDecoding.h"

namespace zividadaz::media {
namespace {

// FFmpeg checks a picture's allocation with its rows padded to up to 64 pixels (its widest
// vector alignment); a margin of that much on both sides never refuses the stated picture.
constexpr std::int64_t kPaddingPixels = 64;

int firstPictureStream(const AVFormatContext& input) {
  for (unsigned i = 0; i < input.nb_streams; ++i) {
    const AVStream& stream = *input.streams[i];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      return static_cast<int>(i);
    }
  }
  throw FfmpegError("select video stream", AVERROR_STREAM_NOT_FOUND);
}

}  // namespace

FramePtr decodeStillPicture(const std::filesystem::path& file, int width, int height) {
  if (width < 1 || height < 1) throw DamagedMediaError("Decoding a picture", AVERROR_INVALIDDATA);
  const InputFormatContextPtr input = openMediaHeader(file);
  const int stream = firstPictureStream(*input);
  const std::int64_t allowance = (width + kPaddingPixels) * (height + kPaddingPixels);
  const CodecContextPtr codec = openStreamDecoder(*input, stream, AVMEDIA_TYPE_VIDEO, 1, allowance);
  const PacketPtr packet(av_packet_alloc());
  if (!packet) throw FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
  FramePtr picture = allocateFrame();
  StreamDecoding decoding;
  if (!decodeNextFrame(*input, *codec, *packet, stream, *picture, decoding, DamagedData::fail)) {
    throw DamagedMediaError("Decoding a picture", AVERROR_INVALIDDATA);
  }
  // Within the allowance, but not the picture its header states.
  if (picture->width != width || picture->height != height) {
    throw DamagedMediaError("Decoding a picture", AVERROR_INVALIDDATA);
  }
  return picture;
}

}  // namespace zividadaz::media
