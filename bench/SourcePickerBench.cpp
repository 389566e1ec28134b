// The capture source picker: one keystroke's filtering, sorting and grouping of N sources, the
// same through the sheet's model, and the sheet offscreen (software renderer) from nothing to
// its first drawn frame with 500 sources.
#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantList>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/presenters/CaptureSourcePickerBuilder.h"
#include "app/shell/panels/CaptureSourcePickerSheetModel.h"
#include "app/shell/QmlModules.h"
#include "bench/OffscreenQuick.h"

namespace zividadaz {
namespace source_picker_bench {

using zividadaz::bench::ensureOffscreenQuickApplication;
using zividadaz::bench::waitForFrame;

using zividadaz::app::CaptureSourceOption;
using zividadaz::app::CaptureSourcePickerSheetModel;
namespace CaptureSourcePickerBuilder = zividadaz::app::CaptureSourcePickerBuilder;

// A desk of `count` sources: four displays, the rest windows of 25 applications with mixed-case
// names and titles.
std::vector<CaptureSourceOption> desk(int count) {
  static const char* const kApplications[] = {"Notes", "mail", "Browser", "Terminal", "Editor"};
  static const char* const kWords[] = {"Quarterly", "draft", "Inbox", "notes on", "Budget", "release", "Öffnen"};
  std::vector<CaptureSourceOption> sources;
  for (int i = 0; i < count; ++i) {
    CaptureSourceOption source;
    if (i < 4) {
      source.id = "display:" + std::to_string(i);
      source.kind = CaptureSourceOption::Kind::display;
      source.title = "Display " + std::to_string(4 - i);
      source.subtitle = "2560 × 1440";
    } else {
      source.id = "window:" + std::to_string(i);
      source.kind = CaptureSourceOption::Kind::window;
      source.title = std::string(kWords[(i * 7) % 7]) + " " + kWords[(i * 3) % 7] + " " + std::to_string(i);
      source.subtitle = std::string(kApplications[i % 5]) + " " + std::to_string(i % 25);
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

// Typing "notes" and deleting it again, one keystroke an iteration.
const char* const kKeystrokes[] = {"", "n", "no", "not", "note", "notes", "note", "not", "no", "n"};

void BM_SourcePickerPresentation(benchmark::State& state) {
  const std::vector<CaptureSourceOption> sources = desk(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    auto presentation = CaptureSourcePickerBuilder::makePresentation(sources, "window:9", kKeystrokes[next]);
    benchmark::DoNotOptimize(presentation);
    next = (next + 1) % std::size(kKeystrokes);
  }
}
BENCHMARK(BM_SourcePickerPresentation)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The keystroke through the sheet's model: the presentation and the reset of its sections.
void BM_SourcePickerModelKeystroke(benchmark::State& state) {
  ensureOffscreenQuickApplication();
  CaptureSourcePickerSheetModel model;
  model.setSources(desk(static_cast<int>(state.range(0))));
  std::size_t next = 0;
  for (auto _ : state) {
    model.setSearchText(QString::fromLatin1(kKeystrokes[next]));
    next = (next + 1) % std::size(kKeystrokes);
  }
}
BENCHMARK(BM_SourcePickerModelKeystroke)->Arg(500)->Unit(benchmark::kMillisecond);

const QByteArray kScene = R"(
import QtQuick
import QtQuick.Window
import Zividadaz.Shell
Window {
    id: root
    required property var sources
    width: 700; height: 580; visible: true
    CaptureSourcePickerSheet { anchors.fill: parent; sources: root.sources; selectedSourceID: "window:9" }
}
)";

void BM_SourcePickerSheetFirstFrame(benchmark::State& state) {
  ensureOffscreenQuickApplication();
  QQmlEngine engine;
  zividadaz::app::prepareQmlEngine(engine);
  CaptureSourcePickerSheetModel source;
  source.setSources(desk(500));
  const QVariantList sources = source.sourceList();
  for (auto _ : state) {
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/Sheet.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{QStringLiteral("sources"), sources}})));
    if (!window) {
      state.SkipWithError("the sheet did not load");
      break;
    }
    waitForFrame(*window);
  }
}
BENCHMARK(BM_SourcePickerSheetFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace source_picker_bench
}  // namespace zividadaz
