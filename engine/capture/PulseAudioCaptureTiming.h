#pragma once

#include <chrono>
#include <cstdint>

namespace zividadaz::pulse_capture {

// How long a capture stream waits for the sound server to accept the connection.
inline constexpr std::chrono::seconds kConnectTimeout{5};
// Bounds the whole start: connection, source check and stream set-up.
inline constexpr std::chrono::seconds kStartTimeout{10};

// The server hands over blocks of about 20 ms of float samples, so a stop loses at most that
// much sound still on its way.
constexpr std::uint32_t fragmentBytes(int sampleRate, int channels) noexcept {
  return static_cast<std::uint32_t>(sampleRate / 50 * channels) * sizeof(float);
}

}  // namespace zividadaz::pulse_capture
