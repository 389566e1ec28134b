#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"

#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <string>

#include "engine/media/FfmpegHandles.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {

CaptureMediaInfo FFmpegCaptureMediaProbe::mediaInfo(const std::filesystem::path& file) const {
  using namespace media;

  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throwFileError("Unable to open media file", file, errno);
  if (!S_ISREG(info.st_mode)) throw FileError("Unable to open media file " + file.string() + ": not a regular file");

  const InputFormatContextPtr format = openMediaInput(file);

  CaptureMediaInfo result;
  result.duration = format->duration == AV_NOPTS_VALUE ? std::numeric_limits<double>::quiet_NaN()
                                                       : static_cast<double>(format->duration) / AV_TIME_BASE;
  for (unsigned int i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    switch (stream->codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO:
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) result.hasVideoTrack = true;
        break;
      case AVMEDIA_TYPE_AUDIO: result.hasAudioTrack = true; break;
      default: break;
    }
  }
  return result;
}

}  // namespace zividadaz
