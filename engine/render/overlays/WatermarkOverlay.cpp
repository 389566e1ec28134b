#include "engine/render/overlays/WatermarkOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/CairoCanvas.h"
#include "engine/graphics/OverlayBlend.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/graphics/TextLayout.h"
#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "engine/render/overlays/OverlayPixels.h"
#include "engine/render/composition/PackageFile.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

constexpr double kShadowOffset = 1.6;  // right and down, points
constexpr double kShadowBlur = 2.8;

// The text mark: the line with its padding, measured in points.
struct TextMark {
  graphics::TextLayout line;
  double padX = 0;
  double padY = 0;
  Size2D size;

  TextMark(const std::string& text, double fontSize)
      : line(text, fontSize, graphics::FontWeight::regular),
        padX(std::max(fontSize * 0.42, 8.0)),
        padY(std::max(fontSize * 0.22, 6.0)) {
    if (!line.valid()) return;
    size = {std::max(4.0, std::ceil(2 * padX + line.width())),
            std::max(4.0, std::ceil(2 * padY + line.ascent() + line.descent()))};
  }
};

std::optional<TextMark> textMark(std::string_view text, double extentWidth) {
  const std::string trimmed = trimmingWhitespaceAndNewlines(text);
  if (trimmed.empty()) return std::nullopt;
  std::optional<TextMark> mark(std::in_place, trimmed, WatermarkOverlay::fontSize(extentWidth));
  if (!(mark->size.width > 0)) return std::nullopt;
  return mark;
}

}  // namespace

double WatermarkOverlay::fontSize(double extentWidth) noexcept {
  if (!std::isfinite(extentWidth)) return 14;
  return std::min(std::max(extentWidth * 0.022, 14.0), 52.0);
}

Rect2D WatermarkOverlay::markRect(const Rect2D& r, const WatermarkStyle& style, double sourceAspect) noexcept {
  const double aspect = sourceAspect > 0.1 ? sourceAspect : 0.1;
  const double w = r.width * style.widthFraction;
  const double h = w / aspect;
  const double m = style.marginFraction * std::min(r.width, r.height);
  switch (style.anchor) {
    case WatermarkAnchor::topLeft: return {r.minX() + m, r.maxY() - m - h, w, h};
    case WatermarkAnchor::topRight: return {r.maxX() - m - w, r.maxY() - m - h, w, h};
    case WatermarkAnchor::bottomLeft: return {r.minX() + m, r.minY() + m, w, h};
    case WatermarkAnchor::bottomRight: return {r.maxX() - m - w, r.minY() + m, w, h};
    case WatermarkAnchor::center: break;
  }
  return {r.midX() - w / 2, r.midY() - h / 2, w, h};
}

Rect2D WatermarkOverlay::placement(const FrameLayout& layout, const WatermarkStyle& style,
                                   double sourceAspect) noexcept {
  return markRect(layout.window, style, sourceAspect);
}

double WatermarkOverlay::shadowAlphaFactor(double opacity) noexcept { return std::min(opacity * 0.45, 0.55); }

Size2D WatermarkOverlay::textMarkSize(std::string_view text, double extentWidth) {
  const std::optional<TextMark> mark = textMark(text, extentWidth);
  return mark ? mark->size : Size2D{};
}

WatermarkOverlay::WatermarkOverlay(const WatermarkStyle& style, const FrameLayout& layout,
                                   const std::filesystem::path& packageRoot)
    : outputWidth_(layout.outputWidth), outputHeight_(layout.outputHeight) {
  if (!style.enabled || !(style.opacity > kLeastOpacity)) return;
  // The text is sized by the frame the viewer sees, as the mark is.
  const Rect2D& extent = layout.window;

  LoadedPicture picture;
  std::optional<TextMark> text;
  Size2D size;
  if (style.kind == WatermarkKind::image) {
    const PackageFile file = resolvePackageFile(style.imagePath.value_or(std::string{}), packageRoot);
    if (file.isOpenable()) picture = BackgroundAssetRenderer::loadPicture(file.location);
    if (picture) size = {static_cast<double>(picture->width()), static_cast<double>(picture->height())};
  } else {
    text = textMark(style.text, extent.width);
    if (text) size = text->size;
  }
  if (!(size.width > 0.1 && size.height > 0.1)) return;

  const Rect2D rect = placement(layout, style, size.width / std::max(size.height, 1.0));
  if (!(rect.width > 1 && rect.height > 1)) return;
  const graphics::PixelRect placed = overlayOutputPixels(layout, rect);
  clip_ = framedOutputPixels(layout);
  if (placed.empty() || clip_.empty()) return;

  // The mark fitted into its rectangle, centred, straight at output size.
  graphics::BgraImage mark(placed.width, placed.height);
  mark.clear();
  const double scale = std::min(placed.width / size.width, placed.height / size.height);
  const double offsetX = (placed.width - size.width * scale) / 2;
  const double offsetY = (placed.height - size.height * scale) / 2;
  if (picture) {
    graphics::ResampleScratch scratch;
    graphics::resample({picture->data(), picture->width(), picture->height(), picture->stride()}, mark.view(), {0, 0, placed.width, placed.height},
                       {{1 / scale, -offsetX / scale}, 0, size.width}, {{1 / scale, -offsetY / scale}, 0, size.height},
                       scratch);
  } else {
    graphics::CairoCanvas canvas(mark.view());
    if (canvas.context == nullptr) return;
    cairo_translate(canvas.context, offsetX, offsetY);
    cairo_scale(canvas.context, scale, scale);
    // The baseline a quarter of the descent above the lower padding, in the mark's own rows.
    text->line.draw(canvas.context, text->padX, size.height - (text->padY + 0.25 * text->line.descent()),
                    {1, 1, 1, 1});
  }
  graphics::applyingOpacity(mark.view(), style.opacity);

  if (!style.shadowEnabled) {
    area_ = placed;
    image_ = std::move(mark);
    return;
  }
  const int dx = static_cast<int>(std::lround(kShadowOffset * std::abs(layout.outputScaleX)));
  const int dy = static_cast<int>(std::lround(kShadowOffset * std::abs(layout.outputScaleY)));
  graphics::BgraImage shadow(placed.width, placed.height);
  graphics::silhouette(mark.view(), shadow.view(), shadowAlphaFactor(style.opacity));
  graphics::boxBlurPremultiplied(shadow.view(), kShadowBlur * std::abs(layout.outputScaleX),
                                 kShadowBlur * std::abs(layout.outputScaleY), graphics::BlurEdges::repeat);
  area_ = {placed.x, placed.y, placed.width + dx, placed.height + dy};
  image_.resize(area_.width, area_.height);
  image_.clear();
  graphics::drawOver(image_.view(), dx, dy, shadow.view());
  graphics::drawOver(image_.view(), 0, 0, mark.view());
}

void WatermarkOverlay::draw(graphics::BgraView frame) const noexcept {
  if (!draws() || frame.width != outputWidth_ || frame.height != outputHeight_) return;
  graphics::drawOver(graphics::subview(frame, clip_), area_.x - clip_.x, area_.y - clip_.y, image_.view());
}

}  // namespace zividadaz
