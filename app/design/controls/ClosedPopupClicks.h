#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>

#include <vector>

namespace zividadaz::app {

// The second click of a double click whose first closed a popup (a row chosen in a menu, a
// switch in a popover that closes it, a press outside a popover, a sheet's button) acts on
// nothing: the user aimed both clicks where the popup was, and whatever lies under it there
// would take the second as a click of its own. Its press, its double click and its release are
// dropped, in every window and for every popup, menus, popovers and sheets alike. A second click
// after the double-click time, away from the first, or while the popups stand as they did, goes
// through as usual.
//
// Installed once per application, before its windows are made. Lives on the Qt main thread.
class ClosedPopupClicks : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's clicks; later calls do nothing.
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClosedPopupClicks() = default;
  // Whether the press continues a double click whose first press met a popup that has closed
  // since.
  bool followsClosingClick(const QQuickWindow& window, const QMouseEvent& press) const;
  void notePress(QQuickWindow& window, const QMouseEvent& press);

  // The last press that went through, and the popups open when it came.
  QPointer<QQuickWindow> window_;
  QPointF position_;
  quint64 timestamp_ = 0;
  Qt::MouseButton button_ = Qt::NoButton;
  std::vector<QPointer<QObject>> openPopups_;
  // The button whose dropped press's double click and release are dropped too.
  Qt::MouseButton dropping_ = Qt::NoButton;
};

}  // namespace zividadaz::app
