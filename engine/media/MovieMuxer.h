#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// Writes encoded streams into one QuickTime or MP4 file through FFmpeg's muxer.
//
// Every packet leaves with its duration set: a packet that comes without one (libx264 sets none)
// is held until the next packet of its stream shows how long it lasts, and the last one gets the
// duration before it, or the stream's nominal frame duration. Without that the container's last
// frame would have no length and readers would drop it.
//
// Packets go out in the order they are written (no interleaving queue that could keep seconds of
// them in memory); each stream's times must grow. A step that fails for the file's sake (the
// system's error: no room, no permission) throws a `MovieFileError`, any other an `FfmpegError`.
// One thread at a time.
class MovieMuxer {
 public:
  // Opens `file` for writing, replacing it; `formatName` is FFmpeg's muxer name ("mov", "mp4").
  // Throws a `MovieFileError` when the file cannot be created.
  MovieMuxer(const std::filesystem::path& file, const char* formatName);
  MovieMuxer(const MovieMuxer&) = delete;
  MovieMuxer& operator=(const MovieMuxer&) = delete;
  ~MovieMuxer();

  // A stream for the packets of `encoder` (its parameters and time base); returns its index.
  // `nominalPacketDuration` (in the encoder's time base) closes a stream whose only packet has
  // no duration. Before `start` only.
  int addStream(const AVCodecContext& encoder, std::int64_t nominalPacketDuration = 0);

  // Writes the header with the caller's muxer options (for example "movflags"). Throws an
  // `FfmpegError`; a failed start may be tried again.
  void start(Dictionary& options);
  bool started() const noexcept { return started_; }

  // Writes one packet of `stream`, with times in that stream's encoder time base; takes over its
  // data. After `start` only.
  void write(AVPacket& packet, int stream);

  // Writes the held packets and the trailer; the file is then complete.
  void finish();

  // Pushes what is written out of FFmpeg's buffers to the file, so a killed process keeps it.
  void flush();

 private:
  struct StreamState {
    AVRational encoderTimeBase{};
    std::int64_t nominalDuration = 0;
    std::int64_t lastDuration = 0;
    PacketPtr held;
    bool holding = false;
  };

  void writeNow(AVPacket& packet, int stream);
  void releaseHeld(StreamState& state, int stream, std::int64_t nextDts);

  OutputFormatContextPtr context_;
  std::vector<StreamState> streams_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace zividadaz::media
