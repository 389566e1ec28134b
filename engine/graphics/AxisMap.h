#pragma once

namespace zividadaz::graphics {

// One axis of an axis-aligned transform between two pixel spaces: a position t of the target
// (continuous; pixel i covers [i, i + 1)) comes from position `scale` * t + `offset` of the
// source. Zoom, crop, fit and output scale are all of this form, so they compose into one.
struct AxisMap {
  double scale = 1;
  double offset = 0;

  constexpr double apply(double t) const noexcept { return scale * t + offset; }
  // This map after `inner`: t -> apply(inner.apply(t)).
  constexpr AxisMap after(const AxisMap& inner) const noexcept {
    return {scale * inner.scale, scale * inner.offset + offset};
  }

  // The map back; the scale must not be 0.
  constexpr AxisMap inverse() const noexcept { return {1 / scale, -offset / scale}; }

  friend constexpr bool operator==(const AxisMap&, const AxisMap&) = default;
};

// The vertical axis of a map between y-up spaces (origin at the bottom, as the edit model and the
// framing geometry measure) turned into the same map between row-order spaces (origin at the top
// row): target height `targetHeight`, source height `sourceHeight`. The only place that flips.
constexpr AxisMap rowOrderFromYUp(const AxisMap& yUp, double targetHeight, double sourceHeight) noexcept {
  // yUpSource = s * (H_t - r_t) + o, and r_s = H_s - yUpSource.
  return {yUp.scale, sourceHeight - yUp.offset - yUp.scale * targetHeight};
}

// A map from a row-order target (`targetHeight` rows) into a y-up plane, from the map of the
// target's own y-up positions into that plane.
constexpr AxisMap planeFromRows(const AxisMap& yUp, double targetHeight) noexcept {
  return {-yUp.scale, yUp.scale * targetHeight + yUp.offset};
}

// A map into a y-up source `sourceHeight` high turned into a map into that source's rows.
constexpr AxisMap sourceRowsFromYUp(const AxisMap& toYUp, double sourceHeight) noexcept {
  return {-toYUp.scale, sourceHeight - toYUp.offset};
}

// A y-up interval [minY, maxY) of a frame `height` high as rows: the same interval from the top.
struct RowSpan {
  double top = 0;
  double bottom = 0;
  friend constexpr bool operator==(const RowSpan&, const RowSpan&) = default;
};
constexpr RowSpan rowOrderSpan(double minY, double maxY, double height) noexcept { return {height - maxY, height - minY}; }

}  // namespace zividadaz::graphics
