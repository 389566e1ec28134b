#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// AAC encoding of an export: sample rate in hertz, channel count, bitrate in kilobits per second.
// `make` normalises; field writes and JSON reading store values unchanged.
struct ExportAudioProfile {
  std::int64_t sampleRateHz = 48000;
  std::int64_t channels = 2;
  std::int64_t bitrateKbps = 192;

  // The sample rate stays when it is 44100 or 48000, else 48000; one channel for a count of 1 or
  // less, else two; the bitrate into 64...512.
  static constexpr ExportAudioProfile make(ExportAudioProfile fields) {
    const std::int64_t rate = fields.sampleRateHz;
    return {rate == 44100 || rate == 48000 ? rate : 48000, fields.channels <= 1 ? 1 : 2,
            std::clamp<std::int64_t>(fields.bitrateKbps, 64, 512)};
  }

  friend bool operator==(const ExportAudioProfile&, const ExportAudioProfile&) = default;

  // {"sampleRateHz", "channels", "bitrateKbps"}, all required integers.
  static ExportAudioProfile fromJson(const JsonNode& node) {
    return {node.required<std::int64_t>("sampleRateHz"), node.required<std::int64_t>("channels"),
            node.required<std::int64_t>("bitrateKbps")};
  }
};

inline void to_json(Json& json, const ExportAudioProfile& audio) {
  json = Json{{"sampleRateHz", audio.sampleRateHz}, {"channels", audio.channels}, {"bitrateKbps", audio.bitrateKbps}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportAudioProfile> {
  std::size_t operator()(const zividadaz::ExportAudioProfile& a) const noexcept {
    return zividadaz::Hasher().add(a.sampleRateHz).add(a.channels).add(a.bitrateKbps).value();
  }
};
