#include "engine/media/StreamDecoding.h"

#include <cerrno>

namespace zividadaz::media {
namespace {

bool isFatal(int code) noexcept { return code == AVERROR(ENOMEM); }

}  // namespace

bool decodeNextFrame(AVFormatContext& input, AVCodecContext& codec, AVPacket& packet, int streamIndex, AVFrame& frame,
                     StreamDecoding& state) {
  while (true) {
    const int received = avcodec_receive_frame(&codec, &frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN)) {
      if (isFatal(received)) throw FfmpegError("avcodec_receive_frame", received);
      continue;
    }
    if (state.flushSent) return false;
    if (av_read_frame(&input, &packet) < 0) {
      avcodec_send_packet(&codec, nullptr);
      state.flushSent = true;
      continue;
    }
    if (packet.stream_index == streamIndex) {
      const int sent = avcodec_send_packet(&codec, &packet);
      if (sent < 0 && isFatal(sent)) {
        av_packet_unref(&packet);
        throw FfmpegError("avcodec_send_packet", sent);
      }
    }
    av_packet_unref(&packet);
  }
}

}  // namespace zividadaz::media
