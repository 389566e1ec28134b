// The brand mark paints the same on the render thread of a threaded render loop as on the main
// thread, in both appearances, without asking the main-thread palette from there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <thread>

#include "app/design/backdrop/BrandMarkCanvas.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace brand_mark_canvas_test {

QImage painted(BrandMarkCanvas& canvas) {
  QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  canvas.paint(&painter);
  return image;
}

TEST(BrandMarkCanvasTest, PaintsOnAnotherThreadAsOnTheMainThreadInEachAppearance) {
  for (const RivudadiRudozi::ColorScheme scheme : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    RivudadiRudozi::shared().setAppearance(scheme);
    BrandMarkCanvas mainCanvas;
    BrandMarkCanvas renderCanvas;
    const QImage onMain = painted(mainCanvas);
    QImage onRender;
    std::thread render([&] { onRender = painted(renderCanvas); });
    render.join();
    EXPECT_EQ(onRender, onMain);
    EXPECT_NE(onMain.pixel(48, 40), 0U);
  }
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
}

}  // namespace brand_mark_canvas_test
}  // namespace zividadaz::app
