#include "engine/render/composition/ExportSourceError.h"

namespace zividadaz {

std::string_view sourceName(ExportSource source) noexcept {
  switch (source) {
    case ExportSource::screenRecording: return "the screen recording";
    case ExportSource::microphone: return "the microphone recording";
    case ExportSource::systemAudio: return "the system audio";
    case ExportSource::camera: return "the camera recording";
    case ExportSource::extraAudio: return "an added sound file";
  }
  return "the screen recording";
}

ExportSourceError::ExportSourceError(ExportSource source, std::filesystem::path file, const media::FfmpegError& cause)
    : EngineError("Reading " + std::string(sourceName(source)) + " failed: " + cause.what()),
      source_(source),
      file_(std::move(file)),
      reason_(cause.what()),
      code_(cause.code()),
      damaged_(dynamic_cast<const media::DamagedMediaError*>(&cause) != nullptr) {}

media::MediaSourceInfo probeRecordedSource(ExportSource source, const std::filesystem::path& file,
                                           AVMediaType kind) {
  media::MediaSourceInfo info = readingSource(source, file, [&] {
    try {
      return media::probeMediaSource(file);
    } catch (const media::FfmpegError& error) {
      if (error.code() != AVERROR_INVALIDDATA || dynamic_cast<const media::DamagedMediaError*>(&error)) throw;
      throw media::DamagedMediaError("Opening the file", error.code());
    }
  });
  const bool held = kind == AVMEDIA_TYPE_AUDIO ? !info.audioTracks.empty() : !info.videoTracks.empty();
  if (!held) {
    throw ExportSourceError(source, file,
                            media::DamagedMediaError(kind == AVMEDIA_TYPE_AUDIO ? "Finding its sound" : "Finding its picture",
                                                     AVERROR_STREAM_NOT_FOUND));
  }
  return info;
}

}  // namespace zividadaz
