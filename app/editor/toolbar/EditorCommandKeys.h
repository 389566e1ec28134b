#pragma once

#include <QKeySequence>
#include <QObject>
#include <QtQmlIntegration>

#include "app/shortcuts/ShortcutAction.h"

namespace zividadaz::app {

// Where the editor's keyboard commands find their current key sequences: the application's
// shortcut bindings, behind this face so the editor does not depend on how they are stored.
// `bindingsChanged` follows every rebinding.
//
// Main thread only.
class EditorCommandKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A source of key sequences is one of its implementations.")

 public:
  using QObject::QObject;

  // Empty when the command has no key that Qt can trigger.
  virtual QKeySequence keyboardShortcut(ShortcutAction action) const = 0;

 signals:
  void bindingsChanged();
};

}  // namespace zividadaz::app
