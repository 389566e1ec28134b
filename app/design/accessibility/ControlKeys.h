#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Which keys a focused control keeps for itself ahead of its window's shortcuts. Space presses a
// button, ticks a check box, opens a picker and types into a text field, so a window's Space
// command gives way while such a control has the focus. Qt's controls are known by their type,
// hand-made ones by the role they present to assistive technology (`Accessible.role:
// Accessible.Button`). A control the user cannot see keeps nothing: a page faded out behind
// another may still hold the window's focus item.
// Main thread only.
class ControlKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Whether `item` (the window's active focus item, say) acts on Space; false for null, for a
  // disabled item and for one that is not shown.
  Q_INVOKABLE static bool takesSpace(QQuickItem* item);
  // Whether Space and Return press `item` (a button, check box, switch, chip, tab or picker) as
  // opposed to typing into it: what `takesSpace` says, text fields aside.
  static bool pressesOnKeys(QQuickItem* item);
  // Whether `item` is shown: visible, and neither it nor an item it lies in fully transparent.
  static bool isShown(const QQuickItem* item);
};

}  // namespace zividadaz::app
