#pragma once

#include <memory>
#include <vector>

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include "app/shortcuts/ShortcutAction.h"
#include "app/shortcuts/ShortcutConfiguration.h"
#include "app/shortcuts/ShortcutConfigurationPersisting.h"

namespace zividadaz::app {

// The current bindings of the editor commands and the one-line outcome of the last shortcut
// operation, for the editor, the shortcut settings and the reference sheet. The configuration
// always holds all fourteen commands. The file changes only through `saveConfiguration` and
// `resetToDefaults`; nothing is saved at quit.
//
// Main thread only.
class ShortcutManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application creates the one shortcut manager.")
  Q_PROPERTY(QString statusMessage READ statusMessage WRITE setStatusMessage NOTIFY statusMessageChanged)

 public:
  // Loads the configuration from `store`, which writes nothing back.
  explicit ShortcutManager(std::unique_ptr<ShortcutConfigurationPersisting> store, QObject* parent = nullptr);
  ~ShortcutManager() override;

  const ShortcutConfiguration& configuration() const;

  // The outcome of the last rebinding, reset or failed save; empty when there is none.
  QString statusMessage() const;
  void setStatusMessage(const QString& message);

  // The sequence of the command's current binding; empty when its key has no Qt key.
  QKeySequence keyboardShortcut(ShortcutAction action) const;

  // Gives `action` the binding. When another command holds it, that command takes `action`'s
  // previous binding in exchange; a reserved shortcut is not refused here (callers check
  // first). Nothing is saved and the status message stays.
  void updateBinding(const ShortcutBinding& binding, ShortcutAction action);

  // The commands of a group in declaration order.
  static std::vector<ShortcutAction> actions(ShortcutActionGroup group);

  // Writes the current configuration through the store; throws the store's error.
  void saveConfiguration();

  // Restores and saves the defaults. Says "Reset to the default shortcut set." or, when the
  // save fails, "Failed to save keyboard shortcuts."; the defaults apply either way.
  void resetToDefaults();

 signals:
  void configurationChanged();
  void statusMessageChanged();

 private:
  void setConfiguration(ShortcutConfiguration configuration);

  std::unique_ptr<ShortcutConfigurationPersisting> store_;
  ShortcutConfiguration configuration_;
  QString statusMessage_;
};

}  // namespace zividadaz::app
