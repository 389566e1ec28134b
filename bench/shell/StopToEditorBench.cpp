// Stop to the editor in the real application: how long from the control strip's Stop until the main
// window is back with the Editor tab showing the recorded project, drawn. The application starts as
// its entry starts it (real capture of the desktop, no tray, temporary XDG folders); each round
// records two seconds after a one-second countdown, then runs the strip's Stop command and waits
// for the main window's first frame that holds the editor view of the new workspace. p50, p95 and
// max over the rounds. Run on the test desktop, two cores:
//   scripts/with-test-desktop.sh env QT_QPA_PLATFORM=xcb taskset -c 0,1 build/bench/zividadaz-stop-to-editor-bench
#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/BenchDisplay.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/entry/ApplicationSession.h"
#include "app/shell/root/RecorderCommands.h"
#include "app/shell/windows/WindowManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace zividadaz;
using namespace zividadaz::app;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 8;

// The visible item of this name in the window's visual tree.
QQuickItem* visibleItem(QQuickItem* item, const QString& name) {
  if (item == nullptr || !item->isVisible()) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = visibleItem(child, name)) return found;
  }
  return nullptr;
}

// Arms a one-second countdown and waits until the recording runs.
bool record(RecorderAppModel& model) {
  bool armed = false;
  model.armRecordingCountdown(1, false, [&] { armed = true; });
  return QTest::qWaitFor([&] { return armed; }, 20000) &&
         QTest::qWaitFor([&] { return model.isRecording() || model.lifecycleError(); }, 30000) && model.isRecording();
}

void report(const char* name, std::vector<double> values) {
  if (values.empty()) {
    std::printf("%-40s no successful round\n", name);
    return;
  }
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) {
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
  };
  std::printf("%-40s ms: p50 %.1f  p95 %.1f  max %.1f  (%zu rounds)\n", name, at(0.5), at(0.95), values.back(),
              values.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  zividadaz::bench::BenchArguments("zividadaz-stop-to-editor-bench",
                        "From the control strip's Stop to the Editor tab drawn, in the real application on $DISPLAY.", {})
      .parse(argc, argv);
  // Qt aborts without a display: this says so and ends first.
  (void)zividadaz::bench::connectToBenchDisplay("zividadaz-stop-to-editor-bench");
  QApplication application(argc, argv);
  zividadaz::testing::TemporaryFolder home;
  const zividadaz::testing::ScopedEnvironment homeVariable{"HOME", home.path().string()};
  const zividadaz::testing::ScopedEnvironment config{"XDG_CONFIG_HOME", (home.path() / "config").string()};
  const zividadaz::testing::ScopedEnvironment cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
  const zividadaz::testing::ScopedEnvironment videos{"XDG_VIDEOS_DIR", (home.path() / "Videos").string()};
  ApplicationSession::configure();
  ApplicationSession session(application, ApplicationSession::Tray::none);
  if (!session.hasMainWindow()) return 1;
  RecorderAppModel& model = session.root().model();
  QQuickWindow& window = *session.windows().mainWindow();
  if (!QTest::qWaitFor([&] { return !model.availableSources().empty() && !model.isBusy(); }, 20000)) {
    std::fprintf(stderr, "no sources: %s\n", model.statusMessage().toStdString().c_str());
    return 1;
  }

  std::vector<double> toWorkspace;
  std::vector<double> toDrawn;
  for (int round = 0; round < kRounds; ++round) {
    if (!record(model)) {
      std::fprintf(stderr, "no recording: %s\n", model.errorMessage().toStdString().c_str());
      continue;
    }
    QTest::qWait(2000);
    Clock::time_point published;
    Clock::time_point drawn;
    const QMetaObject::Connection workspace = QObject::connect(&model, &RecorderAppModel::editorWorkspaceChanged, [&] {
      if (model.editorWorkspace() != nullptr) published = Clock::now();
    });
    // The first frame swapped once the window shows the editor view of the new workspace (noted on
    // the main thread, which may be a moment after a threaded render loop swapped it).
    const QMetaObject::Connection frames = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
          if (drawn != Clock::time_point() || model.editorWorkspace() == nullptr || !window.isVisible()) return;
          QQuickItem* editor = visibleItem(window.contentItem(), QStringLiteral("editorWorkspaceView"));
          if (editor != nullptr && editor->property("workspace").value<QObject*>() == model.editorWorkspace()) {
            drawn = Clock::now();
          }
        });
    const Clock::time_point stop = Clock::now();
    session.root().commands().stopRecording(model);
    const bool shown = QTest::qWaitFor([&] { return drawn != Clock::time_point(); }, 60000);
    QObject::disconnect(workspace);
    QObject::disconnect(frames);
    if (!shown) {
      std::fprintf(stderr, "editor not shown: %s\n", model.errorMessage().toStdString().c_str());
      continue;
    }
    toWorkspace.push_back(std::chrono::duration<double, std::milli>(published - stop).count());
    toDrawn.push_back(std::chrono::duration<double, std::milli>(drawn - stop).count());
    // Lets the stop's remaining work (the sync check) end before the next round.
    if (!QTest::qWaitFor([&] { return !model.isBusy(); }, 30000)) std::fprintf(stderr, "the stop did not end\n");
  }
  report("Stop -> editorWorkspace published", toWorkspace);
  report("Stop -> editor view drawn", toDrawn);
  return toDrawn.empty() ? 1 : 0;
}
