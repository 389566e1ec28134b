// The floating windows' engine: a window is made whatever state the preload of its file is in,
// a preload outlived by its engine does nothing, and preloads wait for the main window's first
// frame.
#include "app/recorder/windows/RecorderQmlEngine.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <memory>

namespace zividadaz::app {
namespace recorder_qml_engine_test {

using std::chrono::milliseconds;

const QVariantMap kNotes{{QStringLiteral("notes"), QStringLiteral("Intro")}};

TEST(RecorderQmlEngineTest, AWindowIsMadeBeforeDuringAndAfterItsPreload) {
  enum class Asked { beforePreload, whileCompiling, afterPreload };
  for (const Asked asked : {Asked::beforePreload, Asked::whileCompiling, Asked::afterPreload}) {
    SCOPED_TRACE(static_cast<int>(asked));
    RecorderQmlEngine engine;
    engine.preload("TeleprompterPanel.qml", asked == Asked::beforePreload ? milliseconds(60'000) : milliseconds(0));
    if (asked == Asked::whileCompiling) QCoreApplication::processEvents();  // the timer starts the compile
    if (asked == Asked::afterPreload) QTest::qWait(300);
    const QPointer<QQuickWindow> window(engine.makeWindow("TeleprompterPanel.qml", kNotes, "teleprompter"));
    ASSERT_FALSE(window.isNull());
    delete window.data();
    // The same file again, from the kept component.
    const QPointer<QQuickWindow> again(engine.makeWindow("TeleprompterPanel.qml", kNotes, "teleprompter"));
    ASSERT_FALSE(again.isNull());
    delete again.data();
  }
}

TEST(RecorderQmlEngineTest, APreloadDueAfterTheEngineWentDoesNothing) {
  auto engine = std::make_unique<RecorderQmlEngine>();
  engine->preload("TeleprompterPanel.qml", milliseconds(0));
  engine.reset();
  QTest::qWait(50);
}

TEST(RecorderQmlEngineTest, AFileThatIsNoWindowMakesNone) {
  RecorderQmlEngine engine;
  engine.preload("Missing.qml", milliseconds(0));
  QTest::qWait(50);
  EXPECT_EQ(engine.makeWindow("Missing.qml", {}, "missing window"), nullptr);
}

TEST(RecorderQmlEngineTest, PreloadsWaitForTheMainWindowsFirstFrame) {
  enum class MainWindow { drawn, goneUndrawn };
  for (const MainWindow fate : {MainWindow::drawn, MainWindow::goneUndrawn}) {
    SCOPED_TRACE(static_cast<int>(fate));
    auto mainWindow = std::make_unique<QQuickWindow>();
    mainWindow->resize(200, 100);
    RecorderQmlEngine engine;
    engine.holdPreloadsUntilDrawn(mainWindow.get());
    bool compiled = false;
    engine.preload("TeleprompterPanel.qml", milliseconds(0), [&compiled] { compiled = true; });
    // Due at once, yet held while the main window has not drawn.
    QTest::qWait(300);
    EXPECT_FALSE(compiled);

    if (fate == MainWindow::drawn) {
      mainWindow->show();
    } else {
      mainWindow.reset();
    }
    EXPECT_TRUE(QTest::qWaitFor([&compiled] { return compiled; }, 10'000));
    // Once drawn, a later window changes nothing and preloads run when due.
    QQuickWindow second;
    engine.holdPreloadsUntilDrawn(&second);
    bool again = false;
    engine.preload("TeleprompterPanel.qml", milliseconds(0), [&again] { again = true; });
    EXPECT_TRUE(QTest::qWaitFor([&again] { return again; }, 5000));
  }
}

}  // namespace recorder_qml_engine_test
}  // namespace zividadaz::app
