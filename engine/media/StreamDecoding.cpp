#include "engine/media/StreamDecoding.h"

#include <cerrno>

namespace zividadaz::media {
namespace {

bool isFatal(int code, DamagedData damaged) noexcept {
  return code == AVERROR(ENOMEM) || damaged == DamagedData::fail;
}

}  // namespace

CodecContextPtr openStreamDecoder(AVFormatContext& input, int streamIndex, AVMediaType type, int threadCount,
                                  std::int64_t maxPixels) {
  if (streamIndex < 0 || static_cast<unsigned>(streamIndex) >= input.nb_streams ||
      input.streams[streamIndex]->codecpar->codec_type != type) {
    throw FfmpegError(type == AVMEDIA_TYPE_AUDIO ? "select audio stream" : "select video stream",
                      AVERROR_STREAM_NOT_FOUND);
  }
  for (unsigned i = 0; i < input.nb_streams; ++i) {
    input.streams[i]->discard = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  const AVStream& stream = *input.streams[streamIndex];
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr) throw FfmpegError("avcodec_find_decoder", AVERROR_DECODER_NOT_FOUND);
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) throw FfmpegError("avcodec_alloc_context3", AVERROR(ENOMEM));
  checkFfmpeg(avcodec_parameters_to_context(context.get(), stream.codecpar), "avcodec_parameters_to_context");
  context->pkt_timebase = stream.time_base;
  context->thread_count = threadCount;
  if (maxPixels > 0) context->max_pixels = maxPixels;
  checkFfmpeg(avcodec_open2(context.get(), codec, nullptr), "avcodec_open2");
  return context;
}

bool packetsStoppedShort(AVStream& stream, const StreamDecoding& state) noexcept {
  const int entries = avformat_index_get_entries_count(&stream);
  if (entries <= 0) return false;
  const AVIndexEntry* last = avformat_index_get_entry(&stream, entries - 1);
  if (last == nullptr) return false;
  return state.lastPacketDts == AV_NOPTS_VALUE || last->timestamp > state.lastPacketDts;
}

bool decodeNextFrame(AVFormatContext& input, AVCodecContext& codec, AVPacket& packet, int streamIndex, AVFrame& frame,
                     StreamDecoding& state, DamagedData damaged) {
  while (true) {
    const int received = avcodec_receive_frame(&codec, &frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN)) {
      if (received == AVERROR(ENOMEM)) throw FfmpegError("Decoding a frame", received);
      if (isFatal(received, damaged)) throw DamagedMediaError("Decoding a frame", received);
      continue;
    }
    if (state.flushSent) return false;
    if (const int read = av_read_frame(&input, &packet); read < 0) {
      state.readError = read;
      avcodec_send_packet(&codec, nullptr);
      state.flushSent = true;
      continue;
    }
    if (packet.stream_index == streamIndex) {
      if (packet.dts != AV_NOPTS_VALUE) {
        state.lastPacketDts = packet.dts;
      } else if (packet.pts != AV_NOPTS_VALUE) {
        state.lastPacketDts = packet.pts;
      }
      const int sent = avcodec_send_packet(&codec, &packet);
      if (sent < 0 && isFatal(sent, damaged)) {
        av_packet_unref(&packet);
        if (sent == AVERROR(ENOMEM)) throw FfmpegError("Decoding a packet", sent);
        throw DamagedMediaError("Decoding a packet", sent);
      }
    }
    av_packet_unref(&packet);
  }
}

}  // namespace zividadaz::media
