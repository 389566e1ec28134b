#include "engine/render/composition/ExportSource.h"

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

}  // namespace zividadaz
