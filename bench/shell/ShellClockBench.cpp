// One tick of the main window's shared clock while a recording runs: the view model reads the
// elapsed label, recomputes every text of the top bar, the deck and the controls, and tells the
// view; with the window shown, the view's bindings and layouts follow on the main thread too.
// Every tick crosses a whole second, so every tick changes the texts (the costly case).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "tests/app/shell/RecorderRootRig.h"

namespace {

using zividadaz::testing::RecorderRootRig;
using zividadaz::testing::RecorderRootWindow;

void ensureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zividadaz-shell-bench";
  static char* argv[] = {name, nullptr};
  static const auto* application = new QGuiApplication(argc, argv);
  (void)application;
}

// A rig whose model records; null when it could not get there.
std::unique_ptr<RecorderRootRig> recordingRig() {
  auto rig = std::make_unique<RecorderRootRig>();
  if (!rig->start() || !rig->road.record()) return nullptr;
  rig->view->refresh();
  return rig;
}

void BM_ShellClockTick(benchmark::State& state) {
  ensureGuiApplication();
  const std::unique_ptr<RecorderRootRig> rig = recordingRig();
  if (!rig) {
    state.SkipWithError("the model did not start recording");
    return;
  }
  for (auto _ : state) {
    rig->tick(std::chrono::seconds(1));
    benchmark::DoNotOptimize(rig->view->runtimeLabel());
  }
}
BENCHMARK(BM_ShellClockTick)->Unit(benchmark::kMicrosecond);

void BM_ShellClockTickWithWindow(benchmark::State& state) {
  ensureGuiApplication();
  const std::unique_ptr<RecorderRootRig> rig = recordingRig();
  if (!rig) {
    state.SkipWithError("the model did not start recording");
    return;
  }
  RecorderRootWindow shown(*rig);
  if (!shown.window) {
    state.SkipWithError(shown.errors.toStdString().c_str());
    return;
  }
  shown.window->show();
  if (!QTest::qWaitForWindowExposed(shown.window.get())) {
    state.SkipWithError("the window was not shown");
    return;
  }
  for (auto _ : state) {
    rig->tick(std::chrono::seconds(1));
    // The bindings ran with the signal; polishing lays the changed texts out.
    QCoreApplication::sendPostedEvents();
    shown.window->contentItem()->polish();
    benchmark::DoNotOptimize(shown.window->contentItem()->childItems().size());
  }
}
BENCHMARK(BM_ShellClockTickWithWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
