#pragma once

namespace zividadaz::render {

// The picture size of the preview in device pixels: the preset's aspect fitted into the canvas, no
// larger than the preview's viewport (1920 × 1080, or 960 × 540 at half resolution).
struct PreviewPictureSize {
  int width = 1;
  int height = 1;

  // `aspect` is width over height; a canvas or viewport side below 1 counts as 1, an aspect that
  // is not a positive number as 16:9. Sides are whole pixels (rounded down), at least 1.
  static PreviewPictureSize fitted(double aspect, int canvasWidth, int canvasHeight, int viewportWidth,
                                   int viewportHeight) noexcept;

  friend bool operator==(const PreviewPictureSize&, const PreviewPictureSize&) = default;
};

}  // namespace zividadaz::render
