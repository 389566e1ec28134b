#include "engine/media/MovieMuxer.h"

#include <algorithm>
#include <string>

namespace zividadaz::media {
namespace {

// The muxer's steps fail for the file's sake (no room, no permission: the byte writer keeps the
// system's error) or for a packet it refuses; the first kind is told apart, so callers know that
// another attempt at the same file cannot help.
void checkWrite(int code, const AVIOContext* file, const char* step) {
  if (code >= 0) return;
  if (file != nullptr && file->error < 0) throw MovieFileError(step, file->error);
  throw FfmpegError(step, code);
}

}  // namespace

MovieMuxer::MovieMuxer(const std::filesystem::path& file, const char* formatName) {
  AVFormatContext* raw = nullptr;
  const std::string name = file.string();
  checkFfmpeg(avformat_alloc_output_context2(&raw, nullptr, formatName, name.c_str()), "Creating the movie writer");
  context_.reset(raw);
  // Each packet reaches the file at once, so a killed process keeps every finished fragment.
  context_->flush_packets = 1;
  // Our own path only: no protocol prefix in a file name may steer where the bytes go.
  const int opened = avio_open(&context_->pb, ("file:" + name).c_str(), AVIO_FLAG_WRITE);
  if (opened < 0) throw MovieFileError("Creating the movie file", opened);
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
  checkWrite(avformat_write_header(context_.get(), options.address()), context_->pb, "Writing the movie header");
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
  checkWrite(code, context_->pb, "Writing a movie packet");
}

void MovieMuxer::finish() {
  if (finished_ || !started_) return;
  for (std::size_t i = 0; i < streams_.size(); ++i) {
    if (streams_[i].holding) releaseHeld(streams_[i], static_cast<int>(i), AV_NOPTS_VALUE);
  }
  finished_ = true;
  checkWrite(av_write_trailer(context_.get()), context_->pb, "Finishing the movie");
  flush();
}

void MovieMuxer::flush() {
  if (context_->pb != nullptr) avio_flush(context_->pb);
}

}  // namespace zividadaz::media
