// The main window loads from the app's QML module over its view model and renders offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include "app/shell/Application.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace main_window_test {

TEST(MainWindowTest, LoadsTitledAndSizedAndRendersSomething) {
  ::zividadaz::testing::RecorderRootRig rig;
  ASSERT_TRUE(rig.start());
  QQmlApplicationEngine engine;
  ASSERT_TRUE(loadMainWindow(engine, {{QStringLiteral("root"), QVariant::fromValue(rig.view.get())}}));
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title(), QStringLiteral("Zividadaz"));
  EXPECT_EQ(window->width(), 1080);
  EXPECT_EQ(window->height(), 720);

  const QImage image = window->grabWindow();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1080, 720) * window->devicePixelRatio());
  // Not blank: more than one colour (the background and the texts).
  const QRgb first = image.pixel(0, 0);
  bool varied = false;
  for (int y = 0; y < image.height() && !varied; y += 4) {
    for (int x = 0; x < image.width() && !varied; x += 4) {
      varied = image.pixel(x, y) != first;
    }
  }
  EXPECT_TRUE(varied);
}

TEST(MainWindowTest, ClosingTheWindowEndsTheApplication) {
  ::zividadaz::testing::RecorderRootRig rig;
  ASSERT_TRUE(rig.start());
  QQmlApplicationEngine engine;
  ASSERT_TRUE(loadMainWindow(engine, {{QStringLiteral("root"), QVariant::fromValue(rig.view.get())}}));
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  ASSERT_NE(window, nullptr);
  // The event loop ends by itself once the window closes; the watchdog only stops a hang, and
  // goes with the test: left behind, it would end the event loops of the tests after it.
  QTimer::singleShot(0, window, &QWindow::close);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
  watchdog.start(10000);
  EXPECT_EQ(QGuiApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace main_window_test
}  // namespace zividadaz::app
