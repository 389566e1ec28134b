#pragma once

#include <memory>
#include <string_view>

#include <cairo.h>
#include <pango/pango.h>

#include "engine/graphics/RgbaColor.h"

namespace zividadaz::graphics {

enum class FontWeight { regular, medium, bold };

enum class TextAlignment { left, center, right };

// How a text block breaks into lines: at word boundaries within `width` pixels.
struct TextWrap {
  double width = 0;
  TextAlignment alignment = TextAlignment::left;
};

// Text set with Pango in the interface face (Inter, with DejaVu Sans for what it lacks), sized in
// pixels: one line, never wrapped (line breaks show as they are), or with a `TextWrap` a block
// broken at words. Hinting is off, so the measures hold at any scale the text is later drawn at.
// Layouts come from the calling thread's own font map, so a layout belongs to the thread that
// made it.
class TextLayout {
 public:
  TextLayout(std::string_view text, double pixelSize, FontWeight weight);
  TextLayout(std::string_view text, double pixelSize, FontWeight weight, TextWrap wrap);

  // False when Pango could not set the text (or the size was not a positive finite number).
  bool valid() const noexcept { return layout_ != nullptr; }
  // Logical extents in pixels: the advance width, and the heights above the first baseline and
  // below it to the bottom of the last line.
  double width() const noexcept { return width_; }
  double ascent() const noexcept { return ascent_; }
  double descent() const noexcept { return descent_; }

  // Fills the glyphs in `color` with the first baseline's left end at (x, baseline) of the
  // context's user space (row order, y down).
  void draw(cairo_t* context, double x, double baseline, RgbaColor color);

 private:
  struct LayoutDeleter {
    void operator()(PangoLayout* layout) const noexcept;
  };
  std::unique_ptr<PangoLayout, LayoutDeleter> layout_;
  double width_ = 0;
  double ascent_ = 0;
  double descent_ = 0;
};

}  // namespace zividadaz::graphics
