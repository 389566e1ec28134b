#pragma once

#include <span>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

namespace zividadaz::testing {

// Root mean square of `samples` (0 for none).
double rootMeanSquare(std::span<const float> samples);

// The frequency of a steady tone in `samples`, from the spacing of its rising zero crossings
// (interpolated between samples); 0 when fewer than two are found.
double toneFrequency(std::span<const float> samples, int sampleRate);

// The amplitude of the `hz` component of `samples` (Goertzel), so a tone of amplitude a reads a.
double toneAmplitude(std::span<const float> samples, int sampleRate, double hz);

// Appends the samples of a float planar frame to one vector per channel (made as needed).
void appendPlanar(const AVFrame& frame, std::vector<std::vector<float>>& channels);

// `samples` from `fromSeconds` to `toSeconds` at `sampleRate`, cut to what exists.
std::span<const float> window(const std::vector<float>& samples, int sampleRate, double fromSeconds, double toSeconds);

}  // namespace zividadaz::testing
