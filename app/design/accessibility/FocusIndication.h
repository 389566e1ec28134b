#pragma once

#include <QObject>

class QQuickItem;
class QQuickWindow;

namespace zividadaz::app {

class FocusRing;

// Shows where the keyboard focus is: when a control of any window takes the focus from the
// keyboard (Tab, Backtab or a shortcut), the window's one `FocusRing` moves onto it; a click, a
// program's focus change or the focus leaving hides it. A window regaining the focus shows the
// ring again where it was. Installed once per application, before its windows are made. Lives on
// the Qt main thread.
class FocusIndication : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's focus changes; later calls do nothing.
  static void install();

  // The ring of a window; null until a control of it took the focus from the keyboard.
  static FocusRing* ringOf(const QQuickWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusIndication() = default;
  void show(QQuickItem& control);
  void hide(QQuickItem& control);
};

}  // namespace zividadaz::app
