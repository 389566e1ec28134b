#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace zividadaz::app {

class FocusRing;

// Shows where the keyboard focus is, and keeps the keys to what it shows: when a control of any
// window takes the focus from the keyboard (Tab, Backtab or a shortcut), the window's one
// `FocusRing` moves onto it; a click, a program's focus change or the focus leaving hides it. A
// window regaining the focus shows the ring again where it was. The ring of a control inside a
// popup (a menu, a popover, a sheet) is drawn over that popup; any other lies under the popups.
//
// A control acts on Space or Return only while the ring shows it: a key that finds the focus on
// a button, switch or chip the ring is not on, or on one the ring is on but that a popup hides,
// goes to the control's page instead (`PageFocus`).
// So do a click anywhere (a focused button keeps no focus a click has not given it), a dialog
// that closes (a sheet in the window or a dialog window of its own) and, through `PageFocus`, a
// tab shown anew: the user finds the focus on a control only after moving it there with the
// keyboard, and then sees the ring.
//
// Installed once per application, before its windows are made. Lives on the Qt main thread.
class FocusIndication : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's focus changes, keys and clicks; later calls do nothing.
  static void install();

  // The ring of a window; null until a control of it took the focus from the keyboard.
  static FocusRing* ringOf(const QQuickWindow& window);

  // Moves the window's focus to its page when it rests on a control that takes Space or Return
  // but that the ring does not show where the user sees it. What every road of those keys to a
  // control goes through.
  static void leaveUnseenControl(QQuickWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusIndication() = default;
  void noteFocus(QQuickItem& control, QEvent::Type type, Qt::FocusReason reason);
  void noteFocusWindow(QWindow* window);
  void noteDialogWindow(QWindow& dialog, bool shown);
  void show(QQuickItem& control);
  void hide(QQuickItem& control);

  // The window whose sheet has the focus, or whose dialog window has it: its focus goes to the
  // page when it comes back.
  QPointer<QQuickWindow> inDialog_;
  QPointer<QWindow> returnsFromDialog_;
};

}  // namespace zividadaz::app
