#include "engine/media/MovieMuxer.h"

#include <algorithm>
#include <string>

namespace zividadaz::media {

MovieMuxer::MovieMuxer(const std::filesystem::path& file, const char* formatName) {
  AVFormatContext* raw = nullptr;
  const std::string name = file.string();
  checkFfmpeg(avformat_alloc_output_context2(&raw, nullptr, formatName, name.c_str()), "Creating the movie writer");
  context_.reset(raw);
  // Each packet reaches the file at once, so a killed process keeps every finished fragment.
  context_->flush_packets = 1;
  // Our own path only: no protocol prefix in a file name may steer where the bytes go.
  checkFfmpeg(avio_open(&context_->pb, ("file:" + name).c_str(), AVIO_FLAG_WRITE), "Creating the movie file");
}

MovieMuxer::~MovieMuxer() = default;

int MovieMuxer::addStream(const AVCodecContext& encoder, std::int64_t nominalPacketDuration) {
  AVStream* stream = avformat_new_stream(context_.get(), nullptr);
  if (stream == nullptr) throw FfmpegError("Adding a movie stream", AVERROR(ENOMEM));
  checkFfmpeg(avcodec_parameters_from_context(stream->codecpar, &encoder), "Adding a movie stream");
  stream->time_base = encoder.time_base;
  StreamState state;
  state.encoderTimeBase = encoder.time_base;
  state.nominalDuration = nominalPacketDuration;
  state.held.reset(av_packet_alloc());
  if (!state.held) throw FfmpegError("Adding a movie stream", AVERROR(ENOMEM));
  streams_.push_back(std::move(state));
  return stream->index;
}

void MovieMuxer::start(Dictionary& options) {
  if (started_) return;
  checkFfmpeg(avformat_write_header(context_.get(), options.address()), "Writing the movie header");
  started_ = true;
  flush();
}

void MovieMuxer::write(AVPacket& packet, int stream) {
  StreamState& state = streams_.at(static_cast<std::size_t>(stream));
  if (state.holding) releaseHeld(state, stream, packet.dts);
  if (packet.duration > 0) {
    state.lastDuration = packet.duration;
    writeNow(packet, stream);
    return;
  }
  av_packet_move_ref(state.held.get(), &packet);
  state.holding = true;
}

void MovieMuxer::releaseHeld(StreamState& state, int stream, std::int64_t nextDts) {
  AVPacket& held = *state.held;
  const std::int64_t gap = nextDts == AV_NOPTS_VALUE || held.dts == AV_NOPTS_VALUE ? 0 : nextDts - held.dts;
  held.duration = gap > 0 ? gap : std::max<std::int64_t>(state.lastDuration, state.nominalDuration);
  if (held.duration <= 0) held.duration = 1;
  state.lastDuration = held.duration;
  state.holding = false;
  writeNow(held, stream);
}

void MovieMuxer::writeNow(AVPacket& packet, int stream) {
  AVStream* target = context_->streams[stream];
  packet.stream_index = stream;
  av_packet_rescale_ts(&packet, streams_[static_cast<std::size_t>(stream)].encoderTimeBase, target->time_base);
  const int code = av_write_frame(context_.get(), &packet);
  av_packet_unref(&packet);
  checkFfmpeg(code, "Writing a movie packet");
}

void MovieMuxer::finish() {
  if (finished_ || !started_) return;
  for (std::size_t i = 0; i < streams_.size(); ++i) {
    if (streams_[i].holding) releaseHeld(streams_[i], static_cast<int>(i), AV_NOPTS_VALUE);
  }
  finished_ = true;
  checkFfmpeg(av_write_trailer(context_.get()), "Finishing the movie");
  flush();
}

void MovieMuxer::flush() {
  if (context_->pb != nullptr) avio_flush(context_->pb);
}

}  // namespace zividadaz::media
