#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QtQmlIntegration>

#include "app/editor/toolbar/EditorCommandKeys.h"
#include "app/shortcuts/ShortcutManager.h"

namespace zividadaz::app {

// The editor's keyboard commands keyed by the shortcut manager's current bindings. Without a
// manager no command has a key.
//
// Main thread only.
class ShortcutManagerCommandKeys : public EditorCommandKeys {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::ShortcutManager* manager READ manager WRITE setManager NOTIFY managerChanged)

 public:
  explicit ShortcutManagerCommandKeys(QObject* parent = nullptr);

  ShortcutManager* manager() const { return manager_; }
  void setManager(ShortcutManager* manager);

  QKeySequence keyboardShortcut(ShortcutAction action) const override;

 signals:
  void managerChanged();

 private:
  QPointer<ShortcutManager> manager_;
  QMetaObject::Connection configurationConnection_;
  QMetaObject::Connection managerGoneConnection_;
};

}  // namespace zividadaz::app
