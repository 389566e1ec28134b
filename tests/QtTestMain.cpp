// Entry point of the app test executables: a QGuiApplication on the offscreen platform with
// Qt Quick's software renderer, so views render without a GPU or a visible screen. The shell's
// tests get a QApplication instead (ZIVIDADAZ_TEST_WIDGETS), as the application has: the tray's
// menu and the folder dialog are widgets.
#include <gtest/gtest.h>

#include <QGuiApplication>
#ifdef ZIVIDADAZ_TEST_WIDGETS
#include <QApplication>
#endif
#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  testing::InitGoogleTest(&argc, argv);
#ifdef ZIVIDADAZ_TEST_WIDGETS
  QApplication application(argc, argv);
#else
  QGuiApplication application(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
