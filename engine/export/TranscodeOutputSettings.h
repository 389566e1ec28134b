#pragma once

#include <cstdint>

#include "engine/export/ExportAudioProfile.h"
#include "engine/export/ExportPreset.h"
#include "engine/services/ExportCodec.h"

namespace zividadaz {

// What the transcoder opens its video encoder with. Pictures are always BT.709, limited range,
// with primaries, transfer and matrix all tagged; frames are never reordered (no B-frames).
struct TranscodeVideoSettings {
  ExportCodec codec = ExportCodec::h264;
  int width = 0;  // pixels
  int height = 0;
  std::int64_t averageBitRate = 0;  // bits per second
  int expectedSourceFrameRate = 1;  // max(round(fps), 1)
  // Chosen by the preset's profile alone: an HEVC profile on an H.264 codec is kept as it stands.
  ExportVideoProfile profile = ExportVideoProfile::h264High;
  int maxKeyFrameInterval = 1;  // max(round(2 × fps), 1): a key frame at least every two seconds

  friend bool operator==(const TranscodeVideoSettings&, const TranscodeVideoSettings&) = default;
};

// AAC at the preset's rate, channels and bit rate.
struct TranscodeAudioSettings {
  int sampleRateHz = 48000;
  int channels = 2;
  std::int64_t bitRate = 192000;  // bits per second

  friend bool operator==(const TranscodeAudioSettings&, const TranscodeAudioSettings&) = default;
};

// The automatic video bit rate in megabits per second: fps clamped into 24...120 × pixels ×
// bits per pixel of the codec and mode, raised to the floor (16, or 32 from 3840 × 2160 pixels
// up, for highQuality; 6 for fastPreview) and lowered to the cap (80 for H.264, 60 for HEVC).
double heuristicBitRateMbps(const ExportPreset& preset) noexcept;

// Bits per second: the preset's target when the strategy is not automatic and a target is
// given, else the automatic rate; the minimum and maximum are not consulted. Throws
// `ExportError` (unableToCreateSession) when the value is not a positive number that fits.
std::int64_t resolvedAverageBitRate(const ExportPreset& preset);

// The video encoder's settings of `preset`. Presets normally come through the validator, which
// keeps the frame rate within 1...120; one outside what an encoder can take (a frame rate that is
// not finite or too large, a side below 1 or above 16384, a bit rate that does not fit) throws
// `ExportError` (unableToCreateSession) instead of stopping the process.
TranscodeVideoSettings videoOutputSettings(const ExportPreset& preset);

// The audio encoder's settings; throws `ExportError` (unableToCreateSession) for a rate that is
// not positive, a channel count outside 1...8 or a bit rate that does not fit.
TranscodeAudioSettings audioOutputSettings(const ExportAudioProfile& audio);

// max(round(fps), 1) with halves away from zero; throws `ExportError` (unableToCreateSession)
// when the rate is not finite or beyond a 32-bit time scale.
int outputFramesPerSecond(double fps);

}  // namespace zividadaz
