#pragma once

class QImage;

namespace zividadaz::app {

// Blurs a premultiplied ARGB image in place with three box passes in each direction, which
// approximate a Gaussian of `sigma` pixels at a cost independent of sigma. Pixels beyond the edge
// count as transparent. A sigma below 0.5 (or not finite) leaves the image as it is.
void boxBlurPremultiplied(QImage& image, double sigma);

}  // namespace zividadaz::app
