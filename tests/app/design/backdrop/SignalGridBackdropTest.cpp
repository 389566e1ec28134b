// The grid backdrop paints on a render thread as on the GUI thread: under a threaded render loop
// Qt calls a painted item's paint() there, where the palette may not be read.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <thread>

#include "app/design/color/RivudadiRudozi.h"
#include "app/design/backdrop/SignalGridBackdrop.h"

namespace zividadaz::app {
namespace signal_grid_backdrop_test {

QImage paintedBy(SignalGridBackdrop& backdrop) {
  QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  backdrop.paint(&painter);
  return image;
}

TEST(SignalGridBackdropTest, ARenderThreadPaintsWhatTheGuiThreadPaintsInEitherAppearance) {
  SignalGridBackdrop backdrop;
  backdrop.setSize(QSizeF(120, 80));
  const QImage light = paintedBy(backdrop);
  QImage onRenderThread;
  std::thread([&] { onRenderThread = paintedBy(backdrop); }).join();
  EXPECT_EQ(onRenderThread, light);

  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  const QImage dark = paintedBy(backdrop);
  std::thread([&] { onRenderThread = paintedBy(backdrop); }).join();
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  EXPECT_EQ(onRenderThread, dark);
}

}  // namespace signal_grid_backdrop_test
}  // namespace zividadaz::app
