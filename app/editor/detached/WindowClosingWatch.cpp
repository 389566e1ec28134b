#include "app/editor/detached/WindowClosingWatch.h"

#include <utility>

namespace zividadaz::app {

WindowClosingWatch::WindowClosingWatch(QQuickWindow* window, std::function<void()> onClosing)
    : window_(window), onClosing_(std::move(onClosing)) {
  if (window != nullptr) connect(window, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(windowClosing()));
}

void WindowClosingWatch::windowClosing() {
  // The callback may destroy this watch: keep the function alive while it runs.
  const std::function<void()> onClosing = onClosing_;
  if (onClosing) onClosing();
}

}  // namespace zividadaz::app
