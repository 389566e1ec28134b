#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/timeline/model/AudioMixState.h"

namespace zividadaz {

// What sets the level of one audio track of an export: the style of its role for a track of the
// recording, the volume of its region for an extra-audio track.
struct AudioMixInput {
  std::optional<AudioTrackRole> role;  // none: an extra-audio track
  double extraVolume = 1;              // an extra-audio track's volume as its region stores it

  friend bool operator==(const AudioMixInput&, const AudioMixInput&) = default;
};

// The inputs of tracks in composition order, each a recording track (no volume) or an
// extra-audio track (its region's volume). Extra tracks take no role and are not counted; of
// the others the first is `system`, the second `microphone` and every further one `camera`.
std::vector<AudioMixInput> positionalMixInputs(std::span<const std::optional<double>> extraVolumes);

// How loud one track plays over an export of `durationSeconds` (D).
struct AudioTrackLevel {
  float volume = 1;  // linear factor: 0 to 4 for the recording, 0 to 2 for extra audio
  double fadeInSeconds = 0;   // 0: no fade-in
  double fadeOutSeconds = 0;  // 0: no fade-out

  // The factor at `seconds`: `volume`, ramped linearly up from 0 over the first min(fade-in, D)
  // seconds and down to 0 over the last min(fade-out, D) seconds, ending at D (no fade-out when
  // D is 0). Where the two ramps overlap the lower one holds, so a track is never louder than
  // either ramp alone.
  double gainAt(double seconds, double durationSeconds) const noexcept;

  friend bool operator==(const AudioTrackLevel&, const AudioTrackLevel&) = default;
};

// Decibels by which a noise-reduction level lowers its role: off 0, low -0.8, medium -1.6,
// high -2.4. The level does nothing else in an export.
double noiseReductionOffsetDB(NoiseReductionLevel level) noexcept;

// The level of one track. An extra-audio track plays at its volume clamped to 0–2 and never
// fades. A recording track without a stored style plays at 1 without fades; a muted one at 0
// (its fades then ramp 0 to 0); otherwise at 10^(gain/20) × 10^(offset/20) clamped to 0–4,
// with the style's fades. A volume or gain that is not a number leaves the level at 1.
AudioTrackLevel resolvedTrackLevel(const AudioMixInput& input, const AudioMixState& mixState);

// `resolvedTrackLevel(...).volume` of every input, in order.
std::vector<float> resolvedTrackVolumes(std::span<const AudioMixInput> inputs, const AudioMixState& mixState);

}  // namespace zividadaz
