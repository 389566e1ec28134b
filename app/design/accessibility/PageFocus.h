#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Where the keyboard focus rests when no control should hold it: on the page itself, which does
// nothing with Space or Return (the editor's page leaves Space to its play command). A page is an
// item that says so with `readonly property bool isFocusPage: true` (a tab of the main window); an
// open popup is the page of its own controls, and a window's content the page of what lies in no
// other. Main thread only.
class PageFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Gives `page` the active focus itself, not the control it last held inside it; null does
  // nothing.
  Q_INVOKABLE static void settle(QQuickItem* page);
  // The page `item` lies in; null for null or an item in no window.
  static QQuickItem* pageOf(QQuickItem* item);
  // Whether `item` lies in an open modal popup (a sheet, a dialog drawn in the window).
  static bool isInDialog(const QQuickItem* item);
  // The item of the popup (a menu, a popover, a sheet) `item` lies in, `item` itself when it is
  // one; null for none. Popups draw themselves in the window's overlay, over its content.
  static QQuickItem* popupItemOf(const QQuickItem* item);
};

}  // namespace zividadaz::app
