#pragma once

#include <optional>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// The geometry of the picture-shaping steps of an exported frame, in the y-up pixel space of the
// picture being worked on (origin at its lower-left corner). Pure functions; any thread.

// The camera's focus on `extent`: a centre with both components in 0...1 is a fraction of the
// extent, any other is taken as a point of the extent's space; then clamped into the extent.
Vec2 resolvedCameraFocus(Vec2 center, const Rect2D& extent);

// Zoom factors at or below this leave the picture as it is.
inline constexpr double kNoZoomScale = 1.0001;

// The part of a `frame`-sized picture the crop keeps, or none when it keeps the picture as it
// is: a degenerate picture (a side of 0.1 or less), the full frame, or a crop of 1 pixel or less.
std::optional<Rect2D> cropRect(Size2D frame, const CropRegion& region);

// The padding framing applies to a picture of size `frame`: never negative, never more than a
// third of the shorter side.
double effectivePadding(Size2D frame, double padding);

// The corner radius of the content rectangle `content`: at most half its shorter side.
double effectiveCornerRadius(const Rect2D& content, double cornerRadius);

// Where a picture of `picture` size lands when scaled to fit inside `into` (aspect fit, centred)
// or to fill it (aspect fill, centred, overflowing on one axis). A degenerate picture gives `into`.
Rect2D aspectFitRect(Size2D picture, const Rect2D& into);
Rect2D aspectFillRect(Size2D picture, const Rect2D& into);

// Where framing shows the content of a frame whose extent is `frame`: the frame itself without
// padding, else the frame's shape fitted into the padded rectangle.
Rect2D visibleContentRect(const Rect2D& frame, const FramingStyle& style);

// The largest centred part of `extent` with aspect `targetAspect` (width / height); `extent`
// itself when the aspects are equal or not comparable.
Rect2D centerCrop(const Rect2D& extent, double targetAspect);

// True when a sampled frame cannot stand for the target frame: a side of 0.1 or less on either,
// or aspects that differ by more than 0.001.
bool requiresCenterFrameReuse(const Rect2D& sampledExtent, const Rect2D& targetExtent);

}  // namespace zividadaz
