#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace zividadaz::app {

// The second click of a double click whose first closed a popup or a window (a row chosen in a
// menu, a switch in a popover that closes it, a press outside a popover, a sheet's button, a
// dialog's or a window's button that closes it, a row of a widget menu) acts on nothing: the user
// aimed both clicks where the popup or the window was, and whatever lies under it there would take
// the second as a click of its own. Its press, its double click and its release are dropped, for
// the popups of a Qt Quick window and for every window of the application, Qt Quick's and widgets'
// alike. A second click after the double-click time, away from the first, or while the popups and
// the window of the first stand as they did, goes through as usual; so does a third.
//
// Installed once per application, before its windows are made. Every mouse event reaches a
// window before its items or widgets, so watching the windows is enough. Lives on the Qt main
// thread.
class ClosedPopupClicks : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's clicks; later calls do nothing.
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClosedPopupClicks() = default;
  // Whether the press continues a double click whose first press met a popup of the same window
  // that has closed since, or went to another window, hidden or gone since.
  bool followsClosingClick(const QWindow& window, const QMouseEvent& press) const;
  void notePress(QWindow& window, const QMouseEvent& press);
  void forgetPress();

  // The last press that went through, its window (null once destroyed) and the popups of that
  // window open when it came.
  bool pressed_ = false;
  QPointer<QWindow> window_;
  QPointF position_;
  quint64 timestamp_ = 0;
  Qt::MouseButton button_ = Qt::NoButton;
  std::vector<QPointer<QObject>> openPopups_;
  // The button whose dropped press's double click and release are dropped too.
  Qt::MouseButton dropping_ = Qt::NoButton;
};

}  // namespace zividadaz::app
