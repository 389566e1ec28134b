#include "engine/render/composition/ExportSourceError.h"

#include "engine/media/MovieFragments.h"

namespace zividadaz {

ExportSourceError::ExportSourceError(ExportSource source, std::filesystem::path file, const media::FfmpegError& cause)
    : EngineError("Reading " + std::string(sourceName(source)) + " failed: " + cause.what()),
      source_(source),
      file_(std::move(file)),
      reason_(cause.what()),
      code_(cause.code()),
      damaged_(dynamic_cast<const media::DamagedMediaError*>(&cause) != nullptr) {}

ExportSourceError ExportSourceError::ofReading(ExportSource source, const std::filesystem::path& file,
                                              const media::FfmpegError& cause) {
  if (dynamic_cast<const media::DamagedMediaError*>(&cause) == nullptr) {
    bool cut = false;
    try {
      cut = media::stopsInsideAFragment(file);
    } catch (const media::FfmpegError&) {
      // Its boxes cannot be read either: the reading's own failure stands.
    }
    if (cut) return {source, file, media::DamagedMediaError("Reading the file (it stops inside a fragment)", AVERROR_EOF)};
  }
  return {source, file, cause};
}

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
