#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"

namespace zividadaz {

// Writes the pictures of one camera input stream (any format the device gives: raw, MJPEG,
// generated) into a fragmented QuickTime movie with one H.264 video track and no sound, BT.709
// limited range, a fragment at least every second so a killed process keeps its movie. The first
// picture is the movie's zero. One thread at a time.
class CameraMovieWriter {
 public:
  // Opens the decoder and encoder for `stream` of the input. Throws an `FfmpegError` when either
  // refuses. Creates no file.
  explicit CameraMovieWriter(const AVStream& stream);
  CameraMovieWriter(const CameraMovieWriter&) = delete;
  CameraMovieWriter& operator=(const CameraMovieWriter&) = delete;

  // Creates the movie file (replacing one there). Throws an `FfmpegError`.
  void open(const std::filesystem::path& file);
  // Decodes `packet` of the input stream and writes its pictures; true when at least one
  // picture was written. Pictures whose time does not rise are skipped.
  bool write(const AVPacket& packet);
  // Writes what the encoder holds and the movie's end. Throws an `FfmpegError`.
  void finish();

 private:
  bool encodePicture(const AVFrame& picture);
  void writePackets();

  AVRational inputTimeBase_;
  media::CodecContextPtr decoder_;
  std::optional<media::MediaEncoder> encoder_;
  std::optional<media::MovieMuxer> muxer_;
  int stream_ = -1;
  media::SwsContextPtr scaler_;
  media::FramePtr decoded_;
  media::FramePtr converted_;
  media::PacketPtr packet_;
  std::int64_t firstPts_ = AV_NOPTS_VALUE;
  std::int64_t lastPts_ = AV_NOPTS_VALUE;
  std::int64_t lastKeyPts_ = AV_NOPTS_VALUE;
};

}  // namespace zividadaz
