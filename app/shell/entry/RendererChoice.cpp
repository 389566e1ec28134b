#include "app/shell/entry/RendererChoice.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdlib>
#include <system_error>

namespace zividadaz::app {

bool RendererChoice::hasGpuDevice(const std::filesystem::path& devices) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(devices, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

bool RendererChoice::prefersSoftware(const std::filesystem::path& devices, const Environment& environment) {
  for (const char* chosenByUser : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
    if (const auto value = environment(chosenByUser); value && !value->empty()) return false;
  }
  return !hasGpuDevice(devices);
}

void RendererChoice::apply() {
  const Environment environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  if (prefersSoftware("/dev/dri", environment)) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace zividadaz::app
