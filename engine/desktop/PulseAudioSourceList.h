#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zividadaz::desktop {

// A PulseAudio source that records from a device (a microphone), not the monitor of a sink.
struct PulseAudioInputSource {
  // The server's identifier ("alsa_input.usb-...").
  std::string name;
  // The human-readable name the desktop shows ("Built-in Audio Analog Stereo").
  std::string description;

  friend bool operator==(const PulseAudioInputSource&, const PulseAudioInputSource&) = default;
};

// The input sources of the server `server` (nullopt: the server the environment names), in the
// server's order; monitors of sinks are left out. Throws `PulseAudioError` when the server cannot
// be reached or does not answer within `timeout`.
std::vector<PulseAudioInputSource> listPulseAudioInputSources(const std::optional<std::string>& server,
                                                              std::chrono::milliseconds timeout);

}  // namespace zividadaz::desktop
