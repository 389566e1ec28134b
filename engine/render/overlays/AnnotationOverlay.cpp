#include "engine/render/overlays/AnnotationOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/CairoCanvas.h"
#include "engine/graphics/CairoPath.h"
#include "engine/graphics/CoverageMask.h"
#include "engine/graphics/OverlayBlend.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/graphics/TextLayout.h"
#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "engine/render/overlays/FrameGeometry.h"
#include "engine/render/overlays/OverlayPixels.h"
#include "engine/render/composition/PackageFile.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

using graphics::RgbaColor;

constexpr RgbaColor kDefaultColor{0.15, 0.39, 0.92, 1};
constexpr RgbaColor kWhite{1, 1, 1, 1};
constexpr double kTextFill = 0.92;
constexpr double kPictureFill = 0.16;
constexpr double kFigureFill = 0.14;
constexpr double kFigureInnerFill = 0.18;
constexpr double kAnnotationShadowRise = 3;  // points, upwards
constexpr double kAnnotationShadowBlur = 10;  // a blur of 10 spreads about as far as a Gaussian of sigma 5
constexpr double kSmallestCrop = 0.05;

RgbaColor colorOr(const std::string& hex, RgbaColor fallback) { return RgbaColor::fromHex(hex).value_or(fallback); }

RgbaColor withAlpha(RgbaColor color, double alpha) {
  color.alpha = alpha;
  return color;
}


// A layer's bitmap at output size, with the region's size in points so drawing can use them.
struct LayerPixels {
  graphics::BgraImage image;
  Size2D size;  // points
  double scaleX = 1;  // output pixels per point
  double scaleY = 1;

  LayerPixels(graphics::PixelRect area, Size2D points)
      : image(area.width, area.height), size(points), scaleX(area.width / points.width),
        scaleY(area.height / points.height) {
    image.clear();
  }
};

// A Cairo context on the layer whose user space is the region's points, y down.
struct PointCanvas {
  graphics::CairoCanvas canvas;
  explicit PointCanvas(LayerPixels& layer) : canvas(layer.image.view()) {
    if (canvas.context != nullptr) cairo_scale(canvas.context, layer.scaleX, layer.scaleY);
  }
  cairo_t* context() const noexcept { return canvas.context; }
};

// The rounded panel behind every annotation, filled at `fillOpacity` and stroked, with the
// style's drop shadow.
void drawPanel(LayerPixels& layer, const AnnotationStyle& style, double fillOpacity) {
  {
    const PointCanvas canvas(layer);
    cairo_t* context = canvas.context();
    if (context == nullptr) return;
    const double side = std::min(std::max(1.0, std::ceil(layer.size.width)), std::max(1.0, std::ceil(layer.size.height)));
    const double radius = std::fmin(style.borderRadius, side / 2);
    graphics::appendRoundedRect(context, 1, 1, layer.size.width - 2, layer.size.height - 2, radius, radius);
    graphics::setSourceColor(context, withAlpha(colorOr(style.fillColorHex, kDefaultColor), fillOpacity));
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(context);
    graphics::setSourceColor(context, colorOr(style.strokeColorHex, kWhite));
    cairo_set_line_width(context, std::isfinite(style.strokeWidth) ? std::max(style.strokeWidth, 0.0) : 1);
    cairo_stroke(context);
  }
  const double alpha = AnnotationOverlay::shadowAlpha(style.shadowOpacity);
  if (!(alpha > 0)) return;
  const int width = layer.image.width();
  const int height = layer.image.height();
  graphics::BgraImage shadow(width, height);
  graphics::silhouette(layer.image.view(), shadow.view(), alpha);
  graphics::boxBlurPremultiplied(shadow.view(), kAnnotationShadowBlur / 2 * layer.scaleX,
                                 kAnnotationShadowBlur / 2 * layer.scaleY, graphics::BlurEdges::transparent);
  graphics::BgraImage result(width, height);
  result.clear();
  graphics::drawOver(result.view(), 0, -static_cast<int>(std::lround(kAnnotationShadowRise * layer.scaleY)),
                     shadow.view());
  graphics::drawOver(result.view(), 0, 0, layer.image.view());
  layer.image = std::move(result);
}

graphics::FontWeight fontWeight(AnnotationFontWeight weight) {
  switch (weight) {
    case AnnotationFontWeight::semibold: return graphics::FontWeight::medium;
    case AnnotationFontWeight::bold: return graphics::FontWeight::bold;
    case AnnotationFontWeight::regular: break;
  }
  return graphics::FontWeight::regular;
}

graphics::TextAlignment textAlignment(AnnotationTextAlignment alignment) {
  switch (alignment) {
    case AnnotationTextAlignment::center: return graphics::TextAlignment::center;
    case AnnotationTextAlignment::trailing: return graphics::TextAlignment::right;
    case AnnotationTextAlignment::leading: break;
  }
  return graphics::TextAlignment::left;
}

// The text box: the panel with the text wrapped inside its inset, cut off at the inset's bottom.
bool drawText(LayerPixels& layer, const AnnotationRegion& region) {
  const std::string text = trimmingWhitespaceAndNewlines(region.content);
  if (text.empty()) return false;
  drawPanel(layer, region.style, kTextFill);
  const double insetX = std::max(layer.size.width * 0.08, 12.0);
  const double insetY = std::max(layer.size.height * 0.12, 8.0);
  const double boxWidth = layer.size.width - 2 * insetX;
  const double boxHeight = layer.size.height - 2 * insetY;
  if (!(boxWidth > 0 && boxHeight > 0)) return true;
  graphics::TextLayout block(text, region.style.fontSize, fontWeight(region.style.fontWeight),
                             {boxWidth, textAlignment(region.style.textAlignment)});
  if (!block.valid()) return true;
  const PointCanvas canvas(layer);
  if (canvas.context() == nullptr) return true;
  cairo_rectangle(canvas.context(), insetX, insetY, boxWidth, boxHeight);
  cairo_clip(canvas.context());
  block.draw(canvas.context(), insetX, insetY + block.ascent(), colorOr(region.style.textColorHex, kWhite));
  return true;
}

// The picture fitted into the panel's inner rectangle (edge pixels fill any band), its corners
// rounded.
void drawPicture(LayerPixels& layer, const AnnotationStyle& style, const media::VideoFrame& picture) {
  const double inset = std::fmax(style.strokeWidth + 2, 6);
  const int left = static_cast<int>(std::lround(inset * layer.scaleX));
  const int top = static_cast<int>(std::lround(inset * layer.scaleY));
  const int right = static_cast<int>(std::lround((layer.size.width - inset) * layer.scaleX));
  const int bottom = static_cast<int>(std::lround((layer.size.height - inset) * layer.scaleY));
  if (right - left < 1 || bottom - top < 1) return;
  const double width = picture.width();
  const double height = picture.height();
  const double scale = std::min((right - left) / width, (bottom - top) / height);
  const double originX = left + ((right - left) - width * scale) / 2;
  const double originY = top + ((bottom - top) - height * scale) / 2;
  graphics::BgraImage fitted(layer.image.width(), layer.image.height());
  graphics::ResampleScratch scratch;
  graphics::resample({picture.data(), picture.width(), picture.height(), picture.stride()}, fitted.view(),
                     {left, top, right - left, bottom - top}, {{1 / scale, -originX / scale}, 0, width},
                     {{1 / scale, -originY / scale}, 0, height}, scratch);
  const double radius = std::fmax(style.borderRadius * 0.8, 6);
  graphics::CoverageMask corners;
  corners.buildRoundedRect(left, top, right, bottom, radius * layer.scaleX, radius * layer.scaleY,
                           layer.image.width(), layer.image.height());
  const graphics::PixelRect bounds = corners.bounds();
  for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
    std::uint8_t* row = fitted.view().row(y) + 4 * bounds.x;
    std::uint8_t* under = layer.image.view().row(y) + 4 * bounds.x;
    graphics::coverageOverRow(row, corners.row(y), under, bounds.width);
    std::memcpy(under, row, static_cast<std::size_t>(bounds.width) * 4);
  }
}

// The panel with its figure, drawn in y-up points as the figure's geometry is given.
void drawFigure(LayerPixels& layer, const AnnotationRegion& region) {
  const AnnotationStyle& style = region.style;
  drawPanel(layer, style, kFigureFill);
  const PointCanvas canvas(layer);
  cairo_t* context = canvas.context();
  if (context == nullptr) return;
  cairo_translate(context, 0, layer.size.height);
  cairo_scale(context, 1, -1);
  const RgbaColor stroke = colorOr(style.strokeColorHex, kWhite);
  const RgbaColor fill = withAlpha(colorOr(style.fillColorHex, kDefaultColor), kFigureInnerFill);
  const double inset = std::fmax(style.strokeWidth + 6, 10);
  const Rect2D f{inset, inset, layer.size.width - 2 * inset, layer.size.height - 2 * inset};
  if (!(f.width > 0 && f.height > 0)) return;
  cairo_set_line_width(context, std::isfinite(style.strokeWidth) ? std::max(style.strokeWidth, 0.0) : 1);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  const auto fillAndStroke = [&] {
    graphics::setSourceColor(context, fill);
    cairo_fill_preserve(context);
    graphics::setSourceColor(context, stroke);
    cairo_stroke(context);
  };
  const AnnotationFigureData figure =
      region.figure.value_or(AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right});
  switch (figure.shape) {
    case AnnotationFigureShape::rectangle:
      graphics::appendRoundedRect(context, f.x, f.y, f.width, f.height, std::fmin(style.borderRadius, f.width / 2),
                                  std::fmin(style.borderRadius, f.height / 2));
      fillAndStroke();
      return;
    case AnnotationFigureShape::circle:
      cairo_save(context);
      cairo_translate(context, f.midX(), f.midY());
      cairo_scale(context, f.width / 2, f.height / 2);
      cairo_new_sub_path(context);
      cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(context);
      fillAndStroke();
      return;
    case AnnotationFigureShape::arrow: break;
  }
  const auto [start, end] = AnnotationOverlay::arrowEndpoints(f, figure.direction);
  graphics::setSourceColor(context, stroke);
  cairo_move_to(context, start.x, start.y);
  cairo_line_to(context, end.x, end.y);
  cairo_stroke(context);
  const double angle = std::atan2(end.y - start.y, end.x - start.x);
  const double head = std::max(std::min(f.width, f.height) * 0.18, 14.0);
  cairo_move_to(context, end.x, end.y);
  cairo_line_to(context, end.x - head * std::cos(angle - M_PI / 6), end.y - head * std::sin(angle - M_PI / 6));
  cairo_line_to(context, end.x - head * std::cos(angle + M_PI / 6), end.y - head * std::sin(angle + M_PI / 6));
  cairo_close_path(context);
  fillAndStroke();
}

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

double AnnotationOverlay::shadowAlpha(double shadowOpacity) noexcept {
  return shadowOpacity > 0 ? std::min(shadowOpacity, 1.0) * 0.55 : 0;
}

std::vector<const AnnotationRegion*> AnnotationOverlay::drawingOrder(std::span<const AnnotationRegion> regions) {
  std::vector<std::pair<std::string, const AnnotationRegion*>> keyed;
  keyed.reserve(regions.size());
  for (const AnnotationRegion& region : regions) keyed.emplace_back(upperCase(region.id.toString()), &region);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->zIndex != b.second->zIndex) return a.second->zIndex < b.second->zIndex;
    return a.first < b.first;
  });
  std::vector<const AnnotationRegion*> order;
  order.reserve(keyed.size());
  for (const auto& entry : keyed) order.push_back(entry.second);
  return order;
}

std::optional<Rect2D> AnnotationOverlay::regionRect(const AnnotationRegion& region, const CropRegion& crop,
                                                    const Rect2D& content) {
  const double cw = crop.width > kSmallestCrop ? crop.width : kSmallestCrop;
  const double ch = crop.height > kSmallestCrop ? crop.height : kSmallestCrop;
  const double nx = std::fmin(std::fmax((region.position.x - crop.x) / cw, 0), 1);
  const double ny = std::fmin(std::fmax((region.position.y - crop.y) / ch, 0), 1);
  const double w = std::fmin(content.width, std::fmax(content.width * region.size.width / cw, kLeastSide));
  const double h = std::fmin(content.height, std::fmax(content.height * region.size.height / ch, kLeastSide));
  if (!(w > 1 && h > 1)) return std::nullopt;
  const double x = std::min(std::max(content.minX() + nx * content.width, content.minX()), content.maxX() - w);
  const double y = std::min(std::max(content.minY() + ny * content.height, content.minY()), content.maxY() - h);
  return Rect2D{x, y, w, h};
}

std::pair<Vec2, Vec2> AnnotationOverlay::arrowEndpoints(const Rect2D& r, AnnotationArrowDirection direction) {
  const double dx = 0.18 * r.width;
  const double dy = 0.18 * r.height;
  const double left = r.minX() + dx;
  const double right = r.maxX() - dx;
  const double low = r.minY() + dy;
  const double high = r.maxY() - dy;
  switch (direction) {
    case AnnotationArrowDirection::up: return {{r.midX(), low}, {r.midX(), high}};
    case AnnotationArrowDirection::down: return {{r.midX(), high}, {r.midX(), low}};
    case AnnotationArrowDirection::left: return {{right, r.midY()}, {left, r.midY()}};
    case AnnotationArrowDirection::right: break;
    case AnnotationArrowDirection::upLeft: return {{right, low}, {left, high}};
    case AnnotationArrowDirection::upRight: return {{left, low}, {right, high}};
    case AnnotationArrowDirection::downLeft: return {{right, high}, {left, low}};
    case AnnotationArrowDirection::downRight: return {{left, high}, {right, low}};
  }
  return {{left, r.midY()}, {right, r.midY()}};
}

AnnotationOverlay::AnnotationOverlay(std::span<const AnnotationRegion> regions, const CropRegion& crop,
                                     const FramingStyle& framing, const FrameLayout& layout,
                                     const std::filesystem::path& packageRoot, const AnnotationOverlay* earlier)
    : outputWidth_(layout.outputWidth),
      outputHeight_(layout.outputHeight),
      framed_(overlayOutputPixels(layout, layout.framed)) {
  if (framed_.empty()) return;
  const Rect2D content = visibleContentRect(layout.framed, framing);
  // Pictures go into their panels after every panel is drawn, one file at a time: each is decoded
  // once however many regions show it, and let go before the next is decoded, so the pictures of
  // many regions together take no more memory than the largest of them alone.
  struct PictureLayer {
    std::size_t index;  // in `layers_`
    const AnnotationStyle* style;
    LayerPixels pixels;
  };
  std::map<std::filesystem::path, std::vector<PictureLayer>> pictureLayers;
  for (const AnnotationRegion* region : drawingOrder(regions)) {
    if (!(region->startTime <= region->endTime)) continue;
    const std::optional<Rect2D> rect = regionRect(*region, crop, content);
    if (!rect) continue;
    const graphics::PixelRect area = overlayOutputPixels(layout, *rect);
    if (area.empty()) continue;
    LayerSource source{*region, area.width, area.height, {rect->width, rect->height}, {}, {}};
    source.look.id = {};
    source.look.startTime = source.look.endTime = 0;
    source.look.position = {};
    source.look.zIndex = 0;
    PackageFile file;
    if (region->type == AnnotationType::image) {
      file = resolvePackageFile(region->imagePath.value_or(std::string{}), packageRoot);
      if (file.isOpenable()) {
        source.picture = file.location;
        source.pictureStamp = fileStampOf(file.location);
      }
    }
    if (earlier != nullptr) {
      if (std::shared_ptr<const graphics::BgraImage> drawn = earlier->pixelsDrawnFrom(source)) {
        layers_.push_back({region->startTime, region->endTime, area, std::move(drawn), std::move(source)});
        continue;
      }
    }
    LayerPixels layer(area, {rect->width, rect->height});
    switch (region->type) {
      case AnnotationType::text:
        if (!drawText(layer, *region)) continue;
        break;
      case AnnotationType::figure: drawFigure(layer, *region); break;
      case AnnotationType::image: {
        drawPanel(layer, region->style, kPictureFill);
        if (!file.isOpenable()) break;
        pictureLayers[file.location].push_back({layers_.size(), &region->style, std::move(layer)});
        layers_.push_back({region->startTime, region->endTime, area, {}, std::move(source)});
        continue;
      }
    }
    layers_.push_back({region->startTime, region->endTime, area,
                       std::make_shared<const graphics::BgraImage>(std::move(layer.image)), std::move(source)});
  }
  for (auto& [file, waiting] : pictureLayers) {
    const LoadedPicture picture = BackgroundAssetRenderer::loadPicture(file);
    for (PictureLayer& layer : waiting) {
      if (picture && picture->width() > 0 && picture->height() > 0) drawPicture(layer.pixels, *layer.style, *picture);
      layers_[layer.index].pixels = std::make_shared<const graphics::BgraImage>(std::move(layer.pixels.image));
    }
  }
}

std::shared_ptr<const graphics::BgraImage> AnnotationOverlay::pixelsDrawnFrom(const LayerSource& source) const noexcept {
  for (const Layer& layer : layers_) {
    if (layer.source == source) return layer.pixels;
  }
  return nullptr;
}

void AnnotationOverlay::draw(graphics::BgraView frame, double sourceTime, FrameLayout::Pan pan) const noexcept {
  if (frame.width != outputWidth_ || frame.height != outputHeight_ || frame.empty()) return;
  // Nothing is drawn beyond the framed picture.
  const graphics::PixelRect clip = pixelIntersection({framed_.x - pan.x, framed_.y - pan.y, framed_.width, framed_.height},
                                                     {0, 0, outputWidth_, outputHeight_});
  if (clip.empty()) return;
  const graphics::BgraView target = graphics::subview(frame, clip);
  for (const Layer& layer : layers_) {
    if (!(layer.startTime <= sourceTime && sourceTime <= layer.endTime)) continue;
    graphics::drawOver(target, layer.area.x - pan.x - clip.x, layer.area.y - pan.y - clip.y, layer.pixels->view());
  }
}

}  // namespace zividadaz
