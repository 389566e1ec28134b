#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

#include "app/design/color/DynamicColor.h"

namespace zividadaz::app {

// Paints the full-window backdrop: a diagonal gradient of the background colours, two soft glows
// and a blurred light beam (fixed sizes and offsets in points from the centre), and a vertical
// sheen. Blurring is the expensive part, so the glows, the beam and the sheen over them are drawn
// once per size, pixel ratio and appearance and kept; a paint then only lays the gradient under
// that layer.
// One painter per view; not thread-safe.
class StudioBackgroundPainter {
 public:
  // Paints a `size` view at `devicePixelRatio` into `target` (reused when its size is unchanged).
  void paint(QImage& target, QSizeF size, double devicePixelRatio, Appearance appearance);

 private:
  const QImage& glows(QSize pixels, double devicePixelRatio, Appearance appearance);

  QImage glows_;  // premultiplied, the size of the target; the sheen included
  double glowsRatio_ = 0;
  Appearance glowsAppearance_ = Appearance::light;
};

}  // namespace zividadaz::app
