#pragma once

#include "engine/graphics/BgraView.h"

namespace zividadaz::graphics {

// What a blur reads beyond the image's edge.
enum class BlurEdges {
  transparent,  // nothing: edges fade out
  repeat,       // the edge pixels, so a picture clamped to its extent keeps its edges solid
};

// Blurs premultiplied BGRA in place with three box passes along each axis, which approximate a
// Gaussian of standard deviation `sigmaX` across and `sigmaY` down at a cost independent of it.
// An axis whose sigma is below 0.5 (or not finite) is left as it is. Allocates only when a thread
// first blurs an image this long.
void boxBlurPremultiplied(BgraView image, double sigmaX, double sigmaY, BlurEdges edges);

}  // namespace zividadaz::graphics
