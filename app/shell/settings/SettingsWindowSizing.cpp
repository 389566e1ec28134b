#include "app/shell/settings/SettingsWindowSizing.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace zividadaz::app {

namespace {

void growSettingsWindow(QWindow& window) {
  const QRect frame = window.geometry();
  const QRect grown = SettingsWindowSizing::grownFrame(frame);
  if (grown != frame) window.setGeometry(grown);
}

}  // namespace

QRect SettingsWindowSizing::grownFrame(const QRect& frame) {
  // Qt's y grows downwards, so keeping the top edge keeps y.
  return QRect(frame.x(), frame.y(), std::max(frame.width(), kPreferredWidth),
               std::max(frame.height(), kPreferredHeight));
}

void SettingsWindowSizing::configure(QWindow& window) {
  window.setMinimumSize(QSize(kMinimumWidth, kMinimumHeight));
  growSettingsWindow(window);
  const QPointer<QWindow> guarded(&window);
  for (const int delayMs : {0, 150}) {
    QTimer::singleShot(delayMs, &window, [guarded] {
      if (guarded) growSettingsWindow(*guarded);
    });
  }
}

}  // namespace zividadaz::app
