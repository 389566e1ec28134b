#include "engine/render/overlays/FramingPlate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "engine/render/overlays/OverlayPixels.h"

namespace zividadaz {

namespace {

// Shadows soften by at most this many framed pixels.
constexpr double kMaxShadowBlur = 48;

struct RowRect {
  double left;
  double top;
  double right;
  double bottom;
};

// `rect` (framed, y-up) in output pixels, row order.
RowRect outputRect(const FrameLayout& layout, const Rect2D& rect) {
  const graphics::AxisMap x = layout.outputXFromFramed();
  const graphics::AxisMap row = layout.outputRowFromFramed();
  return {x.apply(rect.minX()), row.apply(rect.maxY()), x.apply(rect.maxX()), row.apply(rect.minY())};
}

}  // namespace

FramingPlate::FramingPlate(const FrameLayout& frameLayout, const FramingStyle& style,
                           const std::filesystem::path& packageRoot)
    : stage_(frameLayout.stage), frameHeight_(frameLayout.outputHeight) {
  clearRow_.assign(static_cast<std::size_t>(frameLayout.outputWidth) * 4, 0);
  const FrameLayout layout = frameLayout.staged();
  const int width = layout.outputWidth;
  const int height = layout.outputHeight;
  content_ = {0, 0, width, height};
  const RowRect c = outputRect(layout, layout.content);
  const double radius = layout.cornerRadius;
  if (layout.padding > 0) {
    mask_.buildRoundedRect(c.left, c.top, c.right, c.bottom, radius * layout.outputScaleX,
                           radius * layout.outputScaleY, width, height);
    masked_ = true;
    content_ = mask_.bounds();
    plate_.resize(width, height);
    const graphics::PlaneMapping mapping{layout.framedXFromOutput(), layout.framedYFromOutputRows()};
    BackgroundAssetRenderer::draw(style.background, layout.framed, mapping, packageRoot, plate_.view());
    drawShadow(layout, style.shadow);
  } else if (radius > 0) {
    mask_.buildRoundedRect(c.left, c.top, c.right, c.bottom, radius * layout.outputScaleX,
                           radius * layout.outputScaleY, width, height);
    masked_ = true;
    content_ = mask_.bounds();
  }
}

// A black silhouette of the rounded content at the shadow's opacity, moved by the offset (a
// positive y moves it down), blurred with its edges held and kept inside the moved content
// rectangle, laid over the background.
void FramingPlate::drawShadow(const FrameLayout& layout, const ShadowStyle& shadow) {
  const double opacity = std::isnan(shadow.opacity) ? 0 : std::clamp(shadow.opacity, 0.0, 1.0);
  if (opacity <= 0) return;
  const double dx = std::isfinite(shadow.offsetX) ? shadow.offsetX : 0;
  const double dy = std::isfinite(shadow.offsetY) ? shadow.offsetY : 0;
  const Rect2D moved{layout.content.x + dx, layout.content.y - dy, layout.content.width, layout.content.height};
  const RowRect m = outputRect(layout, moved);
  // The moved content's pixels, whole, even where they leave the frame: the blur holds the edges
  // of the full rectangle.
  const double left = std::floor(m.left);
  const double top = std::floor(m.top);
  const double right = std::ceil(m.right);
  const double bottom = std::ceil(m.bottom);
  constexpr double kLimit = 16384;
  if (!(right - left >= 1) || !(bottom - top >= 1) || right - left > kLimit || bottom - top > kLimit) return;
  const int boxWidth = static_cast<int>(right - left);
  const int boxHeight = static_cast<int>(bottom - top);
  graphics::CoverageMask silhouette;
  silhouette.buildRoundedRect(m.left - left, m.top - top, m.right - left, m.bottom - top,
                              layout.cornerRadius * layout.outputScaleX, layout.cornerRadius * layout.outputScaleY,
                              boxWidth, boxHeight);
  graphics::BgraImage shadowImage(boxWidth, boxHeight);
  shadowImage.clear();
  const graphics::PixelRect bounds = silhouette.bounds();
  const auto alpha = static_cast<unsigned>(std::lround(opacity * 255));
  for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
    const std::uint8_t* coverage = silhouette.row(y);
    std::uint8_t* row = shadowImage.view().row(y);
    for (int x = 0; x < bounds.width; ++x) row[4 * (bounds.x + x) + 3] = static_cast<std::uint8_t>((coverage[x] * alpha + 127) / 255);
  }
  const double blur = std::isnan(shadow.blurRadius) ? 0 : std::clamp(shadow.blurRadius, 0.0, kMaxShadowBlur);
  graphics::boxBlurPremultiplied(shadowImage.view(), blur * layout.outputScaleX, blur * layout.outputScaleY,
                                 graphics::BlurEdges::repeat);

  // Over the background, where the two overlap.
  const int ox = static_cast<int>(left);
  const int oy = static_cast<int>(top);
  const int x0 = std::max(0, ox);
  const int x1 = std::min(plate_.width(), ox + boxWidth);
  if (x1 <= x0) return;
  for (int y = std::max(0, oy); y < std::min(plate_.height(), oy + boxHeight); ++y) {
    std::uint8_t* shadowRow = shadowImage.view().row(y - oy) + 4 * (x0 - ox);
    std::uint8_t* plateRow = plate_.view().row(y) + 4 * x0;
    graphics::overRow(shadowRow, plateRow, x1 - x0);
    std::memcpy(plateRow, shadowRow, static_cast<std::size_t>(x1 - x0) * 4);
  }
}

graphics::PixelRect FramingPlate::contentPixels(FrameLayout::Pan pan) const noexcept {
  const graphics::PixelRect moved{content_.x + stage_.x - pan.x, content_.y + stage_.y - pan.y, content_.width,
                                  content_.height};
  return pixelIntersection(moved, {0, 0, static_cast<int>(clearRow_.size() / 4), frameHeight_});
}

void FramingPlate::composite(graphics::BgraView frame, FrameLayout::Pan pan, graphics::LoopKind loop) const {
  if (frame.width != static_cast<int>(clearRow_.size() / 4) || frame.empty()) return;
  // Frame pixel (x, y) shows stage pixel (x + dx, y + dy).
  const int dx = pan.x - stage_.x;
  const int dy = pan.y - stage_.y;
  if (dx < 0 || dy < 0 || dx + frame.width > stage_.width || dy + frame.height > stage_.height) return;
  const bool plated = !plate_.empty() && plate_.height() == stage_.height;
  const graphics::ConstBgraView plate = plate_.view();
  const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
  // The content's columns in the frame.
  const int left = std::clamp(content_.x - dx, 0, frame.width);
  const int right = std::clamp(content_.x + content_.width - dx, left, frame.width);
  for (int y = 0; y < frame.height; ++y) {
    const int row = y + dy;
    std::uint8_t* out = frame.row(y);
    const std::uint8_t* under = plated ? plate.row(row) + 4 * static_cast<std::ptrdiff_t>(dx) : clearRow_.data();
    const bool contentRow = row >= content_.y && row < content_.y + content_.height;
    if (!contentRow || left == right) {
      std::memcpy(out, under, rowBytes);
      continue;
    }
    std::memcpy(out, under, static_cast<std::size_t>(left) * 4);
    std::memcpy(out + 4 * right, under + 4 * right, static_cast<std::size_t>(frame.width - right) * 4);
    if (!masked_) continue;
    const std::uint8_t* coverage = mask_.row(row) + (left + dx - content_.x);
    const int fullBegin = std::clamp(mask_.fullBegin(row) - dx, left, right);
    const int fullEnd = std::clamp(mask_.fullEnd(row) - dx, fullBegin, right);
    const int edgeEnd = fullBegin < fullEnd ? fullBegin : right;
    graphics::coverageOverRow(out + 4 * left, coverage, under + 4 * left, edgeEnd - left, loop);
    if (fullBegin < fullEnd) {
      if (plated) graphics::overRow(out + 4 * fullBegin, under + 4 * fullBegin, fullEnd - fullBegin, loop);
      graphics::coverageOverRow(out + 4 * fullEnd, coverage + (fullEnd - left), under + 4 * fullEnd, right - fullEnd,
                                loop);
    }
  }
}

}  // namespace zividadaz
