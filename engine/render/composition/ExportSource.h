#pragma once

#include <string_view>

namespace zividadaz {

// The recorded files an export reads, as the user knows them.
enum class ExportSource { screenRecording, microphone, systemAudio, camera, extraAudio };

// "the screen recording", "the microphone recording", "the system audio", "the camera recording",
// "an added sound file".
std::string_view sourceName(ExportSource source) noexcept;

}  // namespace zividadaz
