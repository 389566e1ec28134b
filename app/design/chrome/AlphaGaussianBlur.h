#pragma once

class QImage;

namespace zividadaz::app {

// A separable Gaussian blur of an 8-bit alpha image (Format_Alpha8) in place; pixels beyond the
// edge count as transparent. The kernel reaches ceil(3 * sigma) pixels each way; a sigma below
// 0.5 (or not finite) leaves the image as it is.
//
// Every output byte equals `gaussianBlurAlphaPerPixel`'s: each pixel's sum takes the same float
// products in the same order; the loops only run across a row at a time, and a long run of
// identical rows (or columns), as inside a uniformly filled silhouette, is blurred once and
// repeated, since every pixel whose window lies inside the run sums the same values.
void gaussianBlurAlpha(QImage& image, double sigma);

// The same blur one pixel at a time: the fast one's oracle.
void gaussianBlurAlphaPerPixel(QImage& image, double sigma);

}  // namespace zividadaz::app
