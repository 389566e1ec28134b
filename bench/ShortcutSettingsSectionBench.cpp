// The keyboard-shortcut settings card offscreen with Qt Quick's software renderer: from nothing
// to its first drawn frame, and from a rebinding to the frame that shows the new label.
#include <benchmark/benchmark.h>

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "app/shell/QmlModules.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "bench/OffscreenQuick.h"

namespace zividadaz {
namespace shortcut_settings_section_bench {

using zividadaz::bench::ensureOffscreenQuickApplication;
using zividadaz::bench::waitForFrame;

using zividadaz::app::MemoryShortcutConfigurationStore;
using zividadaz::app::ShortcutAction;
using zividadaz::app::ShortcutBinding;
using zividadaz::app::ShortcutKey;
using zividadaz::app::ShortcutManager;
using zividadaz::app::ShortcutModifier;

const QByteArray kScene = R"(
import QtQuick
import QtQuick.Window
import Zividadaz.Shortcuts
Window {
    id: root
    required property ShortcutManager manager
    width: 520; height: 1200; visible: true
    ShortcutSettingsSection { manager: root.manager }
}
)";

std::unique_ptr<QQuickWindow> showSection(QQmlEngine& engine, ShortcutManager& manager) {
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/Section.qml")));
  auto* window = qobject_cast<QQuickWindow*>(
      component.createWithInitialProperties({{QStringLiteral("manager"), QVariant::fromValue(&manager)}}));
  return std::unique_ptr<QQuickWindow>(window);
}

void BM_ShortcutSectionFirstFrame(benchmark::State& state) {
  ensureOffscreenQuickApplication();
  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  QQmlEngine engine;
  zividadaz::app::prepareQmlEngine(engine);
  for (auto _ : state) {
    std::unique_ptr<QQuickWindow> window = showSection(engine, manager);
    if (!window) {
      state.SkipWithError("the section did not load");
      break;
    }
    waitForFrame(*window);
  }
}
BENCHMARK(BM_ShortcutSectionFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ShortcutSectionRelabel(benchmark::State& state) {
  ensureOffscreenQuickApplication();
  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  QQmlEngine engine;
  zividadaz::app::prepareQmlEngine(engine);
  std::unique_ptr<QQuickWindow> window = showSection(engine, manager);
  if (!window) {
    state.SkipWithError("the section did not load");
    return;
  }
  waitForFrame(*window);
  const ShortcutBinding bindings[] = {{ShortcutKey{"k"}, {ShortcutModifier::command}},
                                      {ShortcutKey{"j"}, {ShortcutModifier::command}}};
  int next = 0;
  for (auto _ : state) {
    manager.updateBinding(bindings[next], ShortcutAction::undo);
    next = 1 - next;
    waitForFrame(*window);
  }
}
BENCHMARK(BM_ShortcutSectionRelabel)->Unit(benchmark::kMillisecond);

}  // namespace shortcut_settings_section_bench
}  // namespace zividadaz
