#include "engine/render/overlays/TypingChipOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <tuple>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/CairoCanvas.h"
#include "engine/graphics/CairoPath.h"
#include "engine/graphics/OverlayBlend.h"
#include "engine/render/overlays/OverlayPixels.h"

namespace zividadaz {
namespace {

using graphics::RgbaColor;

constexpr double kShadowRise = 3;    // points, upwards
constexpr double kShadowSigma = 5;   // a shadow blur of 10
constexpr double kGlowSigma = 5;
constexpr double kBitmapMargin = 2;  // around the panel; the shadow is cut off there
constexpr std::size_t kMostCachedLines = 512;

double clamp01(double value) noexcept { return value > 0 ? std::min(value, 1.0) : 0; }


// Counts characters, not bytes: continuation bytes of UTF-8 are skipped.
std::size_t characterCount(const std::string& text) noexcept {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const std::string& shownText(const TypingChipState& chip) {
  static const std::string question = "?";
  return chip.text.empty() ? question : chip.text;
}

// Everything outside `keep` made transparent.
void clearOutside(graphics::BgraView image, graphics::PixelRect keep) {
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = image.row(y);
    if (y < keep.y || y >= keep.y + keep.height) {
      std::fill(row, row + 4 * image.width, std::uint8_t{0});
      continue;
    }
    std::fill(row, row + 4 * std::max(0, keep.x), std::uint8_t{0});
    std::fill(row + 4 * std::min(image.width, keep.x + keep.width), row + 4 * image.width, std::uint8_t{0});
  }
}

// `to` = `from` (premultiplied black of any alpha: a shadow) with its alpha scaled by `factor`.
void copyScaledAlpha(graphics::ConstBgraView from, double factor, graphics::BgraView to) {
  const auto scale = static_cast<unsigned>(std::lround(clamp01(factor) * 65536));
  for (int y = 0; y < to.height; ++y) {
    const std::uint8_t* in = from.row(y);
    std::uint8_t* out = to.row(y);
    for (int x = 0; x < to.width; ++x) {
      out[4 * x] = 0;
      out[4 * x + 1] = 0;
      out[4 * x + 2] = 0;
      out[4 * x + 3] = static_cast<std::uint8_t>((in[4 * x + 3] * scale + 32768) >> 16);
    }
  }
}

// Premultiplied channels scaled each by its own factor: the blue tint of the glow.
void tint(graphics::BgraView image, double blue, double green, double red, double alpha) {
  const auto factor = [](double f) { return static_cast<unsigned>(std::lround(clamp01(f) * 256)); };
  const unsigned b = factor(blue);
  const unsigned g = factor(green);
  const unsigned r = factor(red);
  const unsigned a = factor(alpha);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* p = image.row(y);
    for (int x = 0; x < image.width; ++x, p += 4) {
      p[0] = static_cast<std::uint8_t>((p[0] * b + 128) >> 8);
      p[1] = static_cast<std::uint8_t>((p[1] * g + 128) >> 8);
      p[2] = static_cast<std::uint8_t>((p[2] * r + 128) >> 8);
      p[3] = static_cast<std::uint8_t>((p[3] * a + 128) >> 8);
    }
  }
}

}  // namespace

double TypingChipOverlay::baseFontSize(double width) noexcept {
  return std::isfinite(width) ? std::clamp(width * 0.018, 14.0, 24.0) : 14;
}

double TypingChipOverlay::maxPanelWidth(double width) noexcept { return std::min(width * 0.82, 820.0); }

double TypingChipOverlay::chipFontSize(const TypingChipState& chip, double base) noexcept {
  switch (chip.role) {
    case TypingChipRole::typedText: return (characterCount(shownText(chip)) >= 19 ? 0.82 : 0.92) * base;
    case TypingChipRole::keycap:
    case TypingChipRole::modifier: break;
  }
  return 0.9 * base;
}

double TypingChipOverlay::chipHorizontalPadding(TypingChipRole role) noexcept {
  switch (role) {
    case TypingChipRole::typedText: return 32;
    case TypingChipRole::keycap: return 26;
    case TypingChipRole::modifier: break;
  }
  return 22;
}

double TypingChipOverlay::chipWidth(double lineWidth, TypingChipRole role) noexcept {
  return std::fmax(std::ceil(std::max(lineWidth, 0.0) + chipHorizontalPadding(role)), kLeastChipWidth);
}

double TypingChipOverlay::chipHeight(double fontSize) noexcept { return std::fmax(std::ceil(fontSize + 14), 32); }

std::size_t TypingChipOverlay::droppedChips(std::span<const double> widths, double maxWidth) noexcept {
  double total = 0;
  for (const double width : widths) total += width;
  std::size_t dropped = 0;
  while (widths.size() - dropped >= 2 &&
         total + kChipGap * static_cast<double>(widths.size() - dropped - 1) + kPanelPadding > maxWidth) {
    total -= widths[dropped];
    ++dropped;
  }
  return dropped;
}

double TypingChipOverlay::panelLift(double height) noexcept { return std::max(0.055 * height, 18.0); }

TypingChipOverlay::ChipColors TypingChipOverlay::chipColors(TypingChipRole role, double emphasis,
                                                            double opacity) noexcept {
  const double e = clamp01(emphasis);
  const double o = clamp01(opacity);
  switch (role) {
    case TypingChipRole::typedText:
      return {{0.16 + 0.08 * e, 0.43 + 0.18 * e, 0.63 + 0.22 * e, o * (0.84 + 0.13 * e)},
              {0.66, 0.89, 1.0, o * (0.72 + 0.2 * e)}};
    case TypingChipRole::keycap:
      return {{0.22 + 0.12 * e, 0.28 + 0.18 * e, 0.34 + 0.22 * e, o * (0.65 + 0.24 * e)},
              {0.9, 0.97, 1.0, o * (0.28 + 0.26 * e)}};
    case TypingChipRole::modifier: break;
  }
  return {{0.32 + 0.16 * e, 0.36 + 0.16 * e, 0.42 + 0.19 * e, o * (0.68 + 0.22 * e)},
          {1.0, 1.0, 1.0, o * (0.3 + 0.18 * e)}};
}

RgbaColor TypingChipOverlay::panelFill(double opacity) noexcept { return {0.03, 0.07, 0.11, 0.82 * clamp01(opacity)}; }
RgbaColor TypingChipOverlay::panelStroke(double opacity) noexcept { return {0.78, 0.92, 1.0, 0.26 * clamp01(opacity)}; }
double TypingChipOverlay::panelShadowAlpha(double opacity) noexcept { return 0.48 * clamp01(opacity); }
double TypingChipOverlay::glowAlphaFactor(double opacity) noexcept { return 0.22 * clamp01(opacity); }

TypingChipOverlay::TypingChipOverlay(const FrameLayout& layout)
    : layout_(layout),
      baseFontSize_(baseFontSize(layout.window.width)),
      maxPanelWidth_(maxPanelWidth(layout.window.width)) {}

void TypingChipOverlay::draw(graphics::BgraView frame, const TypingFrameState& state, Scratch& scratch) const {
  if (!state.visible || !(state.opacity > kLeastOpacity) || state.chips.empty()) return;
  if (frame.empty() || frame.width != layout_.outputWidth || frame.height != layout_.outputHeight) return;
  const double opacity = clamp01(state.opacity);

  // Measure, reusing the thread's layouts of texts seen before.
  if (scratch.lines_.size() > kMostCachedLines) scratch.lines_.clear();
  scratch.measured_.clear();
  for (const TypingChipState& chip : state.chips) {
    const double fontSize = chipFontSize(chip, baseFontSize_);
    // The size itself: a scratch may serve overlays of several frame sizes (a resized preview).
    scratch.key_.assign(1, static_cast<char>('0' + static_cast<int>(chip.role)));
    scratch.key_.append(reinterpret_cast<const char*>(&fontSize), sizeof(fontSize));
    scratch.key_ += shownText(chip);
    auto found = scratch.lines_.find(scratch.key_);
    if (found == scratch.lines_.end()) {
      found = scratch.lines_
                  .emplace(std::piecewise_construct, std::forward_as_tuple(scratch.key_),
                           std::forward_as_tuple(shownText(chip), fontSize, graphics::FontWeight::regular))
                  .first;
    }
    graphics::TextLayout& line = found->second;
    scratch.measured_.push_back({&chip, &line, chipWidth(line.width(), chip.role), chipHeight(fontSize)});
  }
  double widths[64];
  const std::size_t counted = std::min<std::size_t>(scratch.measured_.size(), 64);
  const std::size_t skipped = scratch.measured_.size() - counted;  // the oldest beyond 64 never fit anyway
  for (std::size_t i = 0; i < counted; ++i) widths[i] = scratch.measured_[skipped + i].chipWidth;
  const std::size_t first = skipped + droppedChips({widths, counted}, maxPanelWidth_);

  double content = 0;
  double tallest = 0;
  for (std::size_t i = first; i < scratch.measured_.size(); ++i) {
    content += scratch.measured_[i].chipWidth + (i > first ? kChipGap : 0);
    tallest = std::max(tallest, scratch.measured_[i].chipHeight);
  }
  const double panelWidth = content + kPanelPadding;
  const double panelHeight = tallest + 24;
  // The output's own frame: the row stays whole and in place however the window pans.
  const Rect2D& extent = layout_.window;
  const double bitmapWidth = std::max(1.0, std::ceil(panelWidth + 2 * kBitmapMargin));
  const double bitmapHeight = std::max(1.0, std::ceil(panelHeight + 2 * kBitmapMargin));
  const graphics::PixelRect area = overlayOutputPixels(
      layout_, {extent.midX() - panelWidth * 0.5, extent.minY() + panelLift(extent.height), bitmapWidth, bitmapHeight});
  if (area.empty()) return;
  const double scaleX = area.width / bitmapWidth;
  const double scaleY = area.height / bitmapHeight;
  // Room around the bitmap for the glow to spread into.
  const int spread = static_cast<int>(std::ceil(3 * kGlowSigma * std::max(scaleX, scaleY)));
  const graphics::PixelRect clip = framedOutputPixels(layout_);
  const graphics::BgraView target = graphics::subview(frame, clip);
  graphics::BgraImage& panel = scratch.panel_;
  graphics::BgraImage& glow = scratch.glow_;
  Scratch::DrawnRow& drawn = scratch.drawn_;
  const std::span<const TypingChipState> shown = std::span(state.chips).subspan(first);  // one measured per chip
  if (drawn.valid && drawn.area == area && drawn.opacity == opacity && drawn.baseFontSize == baseFontSize_ &&
      std::equal(shown.begin(), shown.end(), drawn.chips.begin(), drawn.chips.end())) {
    graphics::drawOver(target, area.x - spread - clip.x, area.y - spread - clip.y, glow.view());
    graphics::drawOver(target, area.x - spread - clip.x, area.y - spread - clip.y, panel.view());
    return;
  }
  drawn.valid = false;
  panel.resize(area.width + 2 * spread, area.height + 2 * spread);
  const double radius = std::min(panelHeight * 0.5, 20.0);
  const Rect2D r{kBitmapMargin, kBitmapMargin, panelWidth, panelHeight};  // y down from here on
  const Scratch::ShadowShape shape{panel.width(), panel.height(), panelWidth, panelHeight, scaleX, scaleY};
  if (scratch.shadowShape_ != shape) {
    // The shadow: the panel's shape moved up, blurred, cut off at the bitmap's edge.
    scratch.shadowShape_ = {};
    graphics::BgraImage& shadow = scratch.shadow_;
    shadow.resize(panel.width(), panel.height());
    shadow.clear();
    {
      graphics::CairoCanvas canvas(shadow.view());
      cairo_t* context = canvas.context;
      if (context == nullptr) return;
      cairo_translate(context, spread, spread);
      cairo_scale(context, scaleX, scaleY);
      graphics::appendRoundedRect(context, r.x, r.y - kShadowRise, r.width, r.height, radius, radius);
      cairo_set_source_rgba(context, 0, 0, 0, 1);
      cairo_fill(context);
    }
    graphics::boxBlurPremultiplied(shadow.view(), kShadowSigma * scaleX, kShadowSigma * scaleY,
                                   graphics::BlurEdges::transparent);
    clearOutside(shadow.view(), {spread, spread, area.width, area.height});
    scratch.shadowShape_ = shape;
  }
  copyScaledAlpha(scratch.shadow_.view(), panelShadowAlpha(opacity), panel.view());

  {
    graphics::CairoCanvas canvas(panel.view());
    cairo_t* context = canvas.context;
    if (context == nullptr) return;
    cairo_translate(context, spread, spread);
    cairo_scale(context, scaleX, scaleY);
    graphics::appendRoundedRect(context, r.x, r.y, r.width, r.height, radius, radius);
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    graphics::setSourceColor(context, panelFill(opacity));
    cairo_fill_preserve(context);
    graphics::setSourceColor(context, panelStroke(opacity));
    cairo_set_line_width(context, 1.1);
    cairo_stroke(context);

    double x = r.x + (panelWidth - content) * 0.5;
    const double middle = r.y + r.height * 0.5;
    for (std::size_t i = first; i < scratch.measured_.size(); ++i) {
      const Scratch::Measured& m = scratch.measured_[i];
      const Rect2D k{x, middle - m.chipHeight * 0.5, m.chipWidth, m.chipHeight};
      const ChipColors colors = chipColors(m.chip->role, m.chip->emphasis, opacity);
      const double chipRadius = std::min(k.height * 0.5, 12.0);
      graphics::appendRoundedRect(context, k.x, k.y, k.width, k.height, chipRadius, chipRadius);
      graphics::setSourceColor(context, colors.fill);
      cairo_fill_preserve(context);
      graphics::setSourceColor(context, colors.stroke);
      cairo_set_line_width(context, 1);
      cairo_stroke(context);
      // The baseline 0.35 of the descent below the centred line's bottom, measured upwards.
      const double textHeight = m.line->ascent() + m.line->descent();
      const double baseline = k.midY() + textHeight * 0.5 - 0.35 * m.line->descent();
      m.line->draw(context, k.x + (k.width - m.line->width()) * 0.5, baseline, kTextColor);
      x += m.chipWidth + kChipGap;
    }
  }

  // The glow: a blurred, blue-tinted copy of the panel, under it.
  glow.resize(panel.width(), panel.height());
  for (int y = 0; y < panel.height(); ++y) {
    std::copy_n(panel.view().row(y), 4 * panel.width(), glow.view().row(y));
  }
  graphics::boxBlurPremultiplied(glow.view(), kGlowSigma * scaleX, kGlowSigma * scaleY,
                                 graphics::BlurEdges::transparent);
  const double glowAlpha = glowAlphaFactor(opacity);
  tint(glow.view(), glowAlpha, 0.8 * glowAlpha, 0.4 * glowAlpha, glowAlpha);
  drawn.area = area;
  drawn.opacity = opacity;
  drawn.baseFontSize = baseFontSize_;
  drawn.chips.assign(shown.begin(), shown.end());
  drawn.valid = true;

  graphics::drawOver(target, area.x - spread - clip.x, area.y - spread - clip.y, glow.view());
  graphics::drawOver(target, area.x - spread - clip.x, area.y - spread - clip.y, panel.view());
}

}  // namespace zividadaz
