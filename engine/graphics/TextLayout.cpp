#include "engine/graphics/TextLayout.h"

#include <cmath>

#include <glib-object.h>
#include <pango/pangocairo.h>

namespace zividadaz::graphics {
namespace {

struct ObjectDeleter {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

// Pango font maps are not safe to share between threads, and making one per line would load the
// font configuration again each time: each thread keeps its own for its lifetime.
PangoFontMap* threadFontMap() {
  thread_local const std::unique_ptr<PangoFontMap, ObjectDeleter> map(pango_cairo_font_map_new());
  return map.get();
}

PangoWeight pangoWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
    case FontWeight::bold: return PANGO_WEIGHT_BOLD;
    case FontWeight::regular: break;
  }
  return PANGO_WEIGHT_NORMAL;
}

void setUnhinted(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

}  // namespace

void TextLayout::LayoutDeleter::operator()(PangoLayout* layout) const noexcept { g_object_unref(layout); }

TextLayout::TextLayout(std::string_view text, double pixelSize, FontWeight weight)
    : TextLayout(text, pixelSize, weight, TextWrap{}) {}

TextLayout::TextLayout(std::string_view text, double pixelSize, FontWeight weight, TextWrap wrap) {
  constexpr double kLargestSize = 4096;
  if (!(pixelSize > 0) || pixelSize > kLargestSize) return;
  PangoFontMap* map = threadFontMap();
  if (map == nullptr) return;
  const std::unique_ptr<PangoContext, ObjectDeleter> context(pango_font_map_create_context(map));
  if (!context) return;
  setUnhinted(context.get());
  layout_.reset(pango_layout_new(context.get()));
  if (!layout_) return;
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Inter,DejaVu Sans");
  pango_font_description_set_weight(font, pangoWeight(weight));
  pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
  pango_layout_set_font_description(layout_.get(), font);
  pango_font_description_free(font);
  if (wrap.width > 0 && wrap.width < kLargestSize * 64) {
    pango_layout_set_width(layout_.get(), static_cast<int>(wrap.width * PANGO_SCALE));
    pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout_.get(), wrap.alignment == TextAlignment::center  ? PANGO_ALIGN_CENTER
                                              : wrap.alignment == TextAlignment::right ? PANGO_ALIGN_RIGHT
                                                                                       : PANGO_ALIGN_LEFT);
  } else {
    pango_layout_set_single_paragraph_mode(layout_.get(), TRUE);
  }
  // Pango takes UTF-8 and replaces what is not.
  pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
  PangoRectangle logical{};
  pango_layout_get_extents(layout_.get(), nullptr, &logical);
  width_ = static_cast<double>(logical.width) / PANGO_SCALE;
  ascent_ = static_cast<double>(pango_layout_get_baseline(layout_.get()) - logical.y) / PANGO_SCALE;
  descent_ = static_cast<double>(logical.height) / PANGO_SCALE - ascent_;
}

void TextLayout::draw(cairo_t* context, double x, double baseline, RgbaColor color) {
  if (!layout_ || context == nullptr) return;
  cairo_save(context);
  cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(context, x, baseline - ascent_);
  pango_cairo_show_layout(context, layout_.get());
  cairo_restore(context);
}

}  // namespace zividadaz::graphics
