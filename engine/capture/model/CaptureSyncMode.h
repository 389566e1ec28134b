#pragma once

#include <array>

#include "engine/capture/model/CaptureOptions.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// Which sounds a recording was asked to take, as the sync validation names it.
enum class CaptureSyncMode {
  screenOnly,                   // no system audio, no microphone
  screenSystemAudio,            // system audio only
  screenMicrophone,             // microphone only
  screenSystemAudioMicrophone,  // both
};

template <>
struct EnumTable<CaptureSyncMode> {
  using E = CaptureSyncMode;
  static constexpr std::array cases{EnumCase<E>{E::screenOnly, "screenOnly"},
                                    EnumCase<E>{E::screenSystemAudio, "screenSystemAudio"},
                                    EnumCase<E>{E::screenMicrophone, "screenMicrophone"},
                                    EnumCase<E>{E::screenSystemAudioMicrophone, "screenSystemAudioMicrophone"}};
};

// The mode whose two flags match the options.
constexpr CaptureSyncMode captureSyncMode(const AudioCaptureOptions& options) {
  if (options.includeSystemAudio) {
    return options.includeMicrophone ? CaptureSyncMode::screenSystemAudioMicrophone
                                     : CaptureSyncMode::screenSystemAudio;
  }
  return options.includeMicrophone ? CaptureSyncMode::screenMicrophone : CaptureSyncMode::screenOnly;
}

}  // namespace zividadaz
