// The row-at-a-time blur, with its folding of identical rows and columns, against the blur one
// pixel at a time: every byte must match.
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "app/design/chrome/AlphaGaussianBlur.h"

namespace zividadaz::app {
namespace alpha_gaussian_blur_test {

// A silhouette as the shadows draw it: a rounded rectangle `margin` pixels inside the image, filled
// from `firstAlpha` at the top-left to `secondAlpha` at the bottom-right.
QImage silhouette(QSizeF size, double radius, int margin, int firstAlpha, int secondAlpha) {
  QImage image(static_cast<int>(std::ceil(size.width())) + 2 * margin,
               static_cast<int>(std::ceil(size.height())) + 2 * margin, QImage::Format_Alpha8);
  image.fill(0);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(margin, margin), size), radius, radius);
  QLinearGradient fill(0, 0, 1, 1);
  fill.setCoordinateMode(QGradient::ObjectMode);
  fill.setColorAt(0, QColor(0, 0, 0, firstAlpha));
  fill.setColorAt(1, QColor(0, 0, 0, secondAlpha));
  painter.fillPath(path, fill);
  return image;
}

void expectSameAsPerPixel(const QImage& source, double sigma) {
  QImage fast = source.copy();
  QImage reference = source.copy();
  gaussianBlurAlpha(fast, sigma);
  gaussianBlurAlphaPerPixel(reference, sigma);
  ASSERT_EQ(fast.size(), reference.size());
  for (int y = 0; y < fast.height(); ++y) {
    for (int x = 0; x < fast.width(); ++x) {
      if (fast.constScanLine(y)[x] != reference.constScanLine(y)[x]) {
        FAIL() << "first difference at " << x << ", " << y << ": " << int(fast.constScanLine(y)[x]) << " vs "
               << int(reference.constScanLine(y)[x]);
      }
    }
  }
}

TEST(AlphaGaussianBlurTest, MatchesThePerPixelBlurOnSilhouettes) {
  struct Case {
    QSizeF size;
    double radius;
    double sigma;
    int firstAlpha;
    int secondAlpha;
    const char* name;
  };
  // Uniform fills fold their long middle rows and columns; runs no longer than the kernel (small
  // shapes, wide blurs) and gradient fills cannot fold and take the plain row loops.
  const Case cases[] = {
      {{320, 32}, 10, 3.5, 250, 250, "button, folds both ways"},
      {{420, 880}, 22, 5, 200, 200, "panel, folds both ways"},
      {{420, 880}, 22, 5, 164, 240, "panel with a gradient body"},
      {{320.5, 31.25}, 8.3, 2.2, 255, 255, "fractional size and radius"},
      {{40, 24}, 12, 5, 255, 255, "runs shorter than the kernel"},
      {{300, 14}, 7, 3, 255, 255, "folds columns only"},
      {{14, 300}, 7, 3, 255, 255, "folds rows only"},
      {{60, 60}, 30, 4, 255, 255, "a circle"},
      {{200, 40}, 0, 0.5, 255, 255, "square corners, the smallest blur"},
      {{200, 40}, 10, 9, 90, 90, "a blur wider than the shape's height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int margin = static_cast<int>(std::ceil(3 * c.sigma)) + 1;
    expectSameAsPerPixel(silhouette(c.size, c.radius, margin, c.firstAlpha, c.secondAlpha), c.sigma);
  }
}

TEST(AlphaGaussianBlurTest, MatchesThePerPixelBlurAtTheImageEdges) {
  // A shape that fills the image to its edges clips every window of the border rows and columns,
  // and a run of identical rows that starts at the top edge folds from the edge.
  QImage full(90, 70, QImage::Format_Alpha8);
  full.fill(255);
  expectSameAsPerPixel(full, 4);
  expectSameAsPerPixel(silhouette({120, 50}, 6, 0, 255, 255), 3);
  // Noise has no runs at all; a few identical rows inside it fold while their columns do not.
  QImage noise(64, 48, QImage::Format_Alpha8);
  std::mt19937 random(7);
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) noise.scanLine(y)[x] = static_cast<uchar>(random() % 256);
  }
  expectSameAsPerPixel(noise, 2.5);
  for (int y = 10; y < 40; ++y) std::memcpy(noise.scanLine(y), noise.constScanLine(9), 64);
  expectSameAsPerPixel(noise, 2.5);
}

TEST(AlphaGaussianBlurTest, LeavesTheImageAloneBelowHalfAPixel) {
  const QImage source = silhouette({40, 20}, 5, 2, 255, 255);
  for (const double sigma : {0.0, 0.49, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    QImage image = source.copy();
    gaussianBlurAlpha(image, sigma);
    EXPECT_EQ(image, source) << sigma;
  }
}

}  // namespace alpha_gaussian_blur_test
}  // namespace zividadaz::app
