// The floating windows' engine: a window is made whatever state the preload of its file is in,
// and a preload outlived by its engine does nothing.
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

}  // namespace recorder_qml_engine_test
}  // namespace zividadaz::app
