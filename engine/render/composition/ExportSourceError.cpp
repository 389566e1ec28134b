#include "engine/render/composition/ExportSourceError.h"

#include "engine/media/MovieFragments.h"
#include "engine/support/storage/Files.h"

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
  const bool damaged = dynamic_cast<const media::DamagedMediaError*>(&cause) != nullptr;
  bool cut = false;
  if (!damaged) {
    try {
      cut = media::stopsInsideAFragment(file);
    } catch (const media::FfmpegError&) {
      // Its boxes cannot be read either: the reading's own failure stands.
    }
  }
  // The system's sound is the screen movie's. A movie cut inside its pictures' data loses its
  // pictures there as well as its sound, so leaving the sound out would not help: the damage is
  // the recording's, which only a trim before it mends.
  if (source == ExportSource::systemAudio && (damaged || cut) && media::picturesRunPastTheEnd(file)) {
    return {ExportSource::screenRecording, file,
            media::DamagedMediaError("Reading the video stream (its data stops before its index ends)", AVERROR_EOF)};
  }
  if (cut) return {source, file, media::DamagedMediaError("Reading the file (it stops inside a fragment)", AVERROR_EOF)};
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
  const bool sound = kind == AVMEDIA_TYPE_AUDIO;
  const bool held = sound ? !info.audioTracks.empty() : !info.videoTracks.empty();
  if (!held) {
    throw ExportSourceError(source, file,
                            media::DamagedMediaError(sound ? "Finding its sound" : "Finding its picture",
                                                     AVERROR_STREAM_NOT_FOUND));
  }
  // A fragmented movie that ends before its first fragment (its writer stopped there, or a torn
  // first fragment was cut away) lists its track but holds no sample of it: every reading of it
  // fails or finds nothing, at any time of the take.
  bool holdsNoSample = false;
  try {
    holdsNoSample = media::isMovieWithoutMediaData(file);
  } catch (const FileError&) {
    // Its boxes cannot be read: reading its samples will fail with the system's own words.
  }
  if (holdsNoSample) {
    throw ExportSourceError(
        source, file,
        media::DamagedMediaError(sound ? "Reading the file (it holds no sound)" : "Reading the file (it holds no picture)",
                                 AVERROR_EOF));
  }
  return info;
}

}  // namespace zividadaz
