#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/planning/CursorGlyph.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

// How sharp one glyph rasterises at one scale.
struct CursorSharpnessSample {
  CursorGlyphKind glyph = CursorGlyphKind::arrow;
  double scale = 1;            // 1 draws the glyph box at 3.8 pixels per point
  double edgeEnergy = 0;       // mean gradient magnitude over the edge pixels; higher is sharper
  double transitionRatio = 0;  // 0 to 1: share of the edge pixels that are half-tones; lower is crisper

  friend bool operator==(const CursorSharpnessSample&, const CursorSharpnessSample&) = default;
};

// The samples of one glyph, in order of rising scale.
struct CursorSharpnessReport {
  std::vector<CursorSharpnessSample> samples;

  // The smallest edge energy; 0 without samples.
  double minimumEdgeEnergy() const;
  // The largest transition ratio; 1 without samples.
  double maximumTransitionRatio() const;

  friend bool operator==(const CursorSharpnessReport&, const CursorSharpnessReport&) = default;
};

// A self-check of the glyph artwork: rasterises a glyph at a series of scales into a 256 x 256
// grey image (glyph point (x, y) on pixel (56 + 3.8 s x, 52 + 3.8 s y)) and measures its edges.
// Nothing else in the system depends on its verdict. Stateless, callable from any thread; nothing
// throws: a range that cannot be sampled gives an empty report or a failing verdict.
struct CursorQualityValidator {
  // Samples at minScale, minScale + step, ... up to maxScale (with 0.0001 of tolerance for the
  // running sum). Empty when minScale > maxScale, step <= 0, or a bound is not finite. A scale
  // that cannot be rendered is left out.
  CursorSharpnessReport analyzeSharpness(CursorGlyphKind glyph, double minScale, double maxScale, double step) const;
  CursorSharpnessReport analyzeDefaultArrowSharpness(double minScale, double maxScale, double step) const;

  // Samples every 0.25; passes with at least one sample, a minimum edge energy of at least 0.48 and
  // a maximum transition ratio of at most 0.72.
  bool validateGlyphSharpness(CursorGlyphKind glyph, double minScale, double maxScale) const;
  bool validateDefaultArrowSharpness(double minScale, double maxScale) const;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CursorSharpnessSample> {
  std::size_t operator()(const zividadaz::CursorSharpnessSample& s) const noexcept {
    return zividadaz::Hasher().addHashable(s.glyph).add(s.scale).add(s.edgeEnergy).add(s.transitionRatio).value();
  }
};

template <>
struct std::hash<zividadaz::CursorSharpnessReport> {
  std::size_t operator()(const zividadaz::CursorSharpnessReport& report) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(report.samples.size()));
    for (const auto& sample : report.samples) hasher.addHashable(sample);
    return hasher.value();
  }
};
