#include "engine/media/StillPictureDecoding.h"

#include <cerrno>
#include <cstdint>
#include <memory>

namespace zividadaz::media {
namespace {

static_assert(kPictureBytesPadding >= AV_INPUT_BUFFER_PADDING_SIZE);

// FFmpeg checks a picture's allocation with its rows padded to up to 64 pixels (its widest
// vector alignment); a margin of that much on both sides never refuses the stated picture.
constexpr std::int64_t kPaddingPixels = 64;

AVCodecID codecOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::png: return AV_CODEC_ID_PNG;
    case PictureFormat::jpeg: return AV_CODEC_ID_MJPEG;
    case PictureFormat::gif: return AV_CODEC_ID_GIF;
    case PictureFormat::bmp: return AV_CODEC_ID_BMP;
    case PictureFormat::webp: return AV_CODEC_ID_WEBP;
    case PictureFormat::tiff: return AV_CODEC_ID_TIFF;
    case PictureFormat::pbm: return AV_CODEC_ID_PBM;
    case PictureFormat::pgm: return AV_CODEC_ID_PGM;
    case PictureFormat::ppm: return AV_CODEC_ID_PPM;
  }
  return AV_CODEC_ID_NONE;
}

// A packet that owns `bytes`: the decoder and any frame that keeps a reference to them free them.
PacketPtr packetOwning(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < kPictureBytesPadding) throw DamagedMediaError("Decoding a picture", AVERROR_INVALIDDATA);
  PacketPtr packet(av_packet_alloc());
  if (!packet) throw FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
  auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
  const auto release = [](void* opaque, std::uint8_t*) { delete static_cast<std::vector<std::uint8_t>*>(opaque); };
  packet->buf = av_buffer_create(owned->data(), owned->size(), release, owned.get(), 0);
  if (packet->buf == nullptr) throw FfmpegError("av_buffer_create", AVERROR(ENOMEM));
  packet->data = owned->data();
  packet->size = static_cast<int>(owned->size() - kPictureBytesPadding);
  static_cast<void>(owned.release());
  return packet;
}

}  // namespace

FramePtr decodeStillPicture(PictureFormat format, std::vector<std::uint8_t> bytes, int width, int height) {
  if (width < 1 || height < 1 || bytes.size() < kPictureBytesPadding || bytes.size() - kPictureBytesPadding > INT32_MAX) {
    throw DamagedMediaError("Decoding a picture", AVERROR_INVALIDDATA);
  }
  const AVCodec* codec = avcodec_find_decoder(codecOf(format));
  if (codec == nullptr) throw FfmpegError("avcodec_find_decoder", AVERROR_DECODER_NOT_FOUND);
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) throw FfmpegError("avcodec_alloc_context3", AVERROR(ENOMEM));
  context->thread_count = 1;
  context->max_pixels = (width + kPaddingPixels) * (height + kPaddingPixels);
  // A JPEG's decoder draws the rows of a scan that stops short as blank (green, once converted)
  // unless told to fail on damage; the other formats' decoders fail on a picture cut short of
  // themselves, and TIFF's would take every tag it does not know for damage.
  if (format == PictureFormat::jpeg) context->err_recognition = AV_EF_EXPLODE | AV_EF_BITSTREAM | AV_EF_BUFFER;
  checkFfmpeg(avcodec_open2(context.get(), codec, nullptr), "avcodec_open2");

  const PacketPtr packet = packetOwning(std::move(bytes));
  const auto fail = [](int code) {
    if (code == AVERROR(ENOMEM)) throw FfmpegError("Decoding a picture", code);
    throw DamagedMediaError("Decoding a picture", code);
  };
  if (const int sent = avcodec_send_packet(context.get(), packet.get()); sent < 0) fail(sent);
  if (const int flushed = avcodec_send_packet(context.get(), nullptr); flushed < 0 && flushed != AVERROR_EOF) {
    fail(flushed);
  }
  FramePtr picture = allocateFrame();
  if (const int received = avcodec_receive_frame(context.get(), picture.get()); received < 0) {
    fail(received == AVERROR_EOF ? AVERROR_INVALIDDATA : received);
  }
  if (picture->decode_error_flags != 0 || (picture->flags & AV_FRAME_FLAG_CORRUPT) != 0) fail(AVERROR_INVALIDDATA);
  // Within the allowance, but not the picture its header states.
  if (picture->width != width || picture->height != height) fail(AVERROR_INVALIDDATA);
  return picture;
}

}  // namespace zividadaz::media
