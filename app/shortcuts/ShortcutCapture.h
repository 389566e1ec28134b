#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include "app/shortcuts/ShortcutAction.h"
#include "app/shortcuts/ShortcutManager.h"

class QKeyEvent;

namespace zividadaz::app {

// Rebinding one command from the keyboard: which command waits for its new key combination, and
// what each key press does meanwhile. While a command waits and the section that offers the
// capture is shown, the object filters every event of the application: it accepts every
// shortcut override, so no window or application shortcut (Ctrl+Q quitting, say) fires before
// the key press, and it consumes every key press. Hiding the section (or closing its window)
// ends the capture, so a section shown again never waits for keys nobody sends it. The press that
// ends a capture is swallowed whole: its auto-repeats never reach the application either (a held
// Ctrl+Q would otherwise quit once the key starts repeating). X11 repeats a held key as a release
// and a press at one server time, and Qt does not always flag that release as a repeat, so the
// swallowing ends only at the next press that is not such a repeat (the key pressed afresh, or
// another key), which goes through as usual.
//
// Main thread only.
class ShortcutCapture : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::ShortcutManager* manager READ manager WRITE setManager NOTIFY managerChanged)
  // The stored name of the waiting command ("undo"); empty when none waits.
  Q_PROPERTY(QString capturingAction READ capturingAction NOTIFY capturingActionChanged)
  // Whether the section offering the capture is on screen; false ends the capture.
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

 public:
  explicit ShortcutCapture(QObject* parent = nullptr);
  ~ShortcutCapture() override;

  ShortcutManager* manager() const { return manager_; }
  void setManager(ShortcutManager* manager);
  QString capturingAction() const;
  bool shown() const { return shown_; }
  void setShown(bool shown);

  // A click on a command's binding: clears the status message, then ends the capture when the
  // command is already waiting, else makes it the waiting one. Unknown names do nothing.
  Q_INVOKABLE void toggle(const QString& action);

  // Restores the default bindings through the manager; a waiting command keeps waiting.
  Q_INVOKABLE void resetToDefaults();

  // What one key press does while a command waits: cancel (Esc with any modifiers), refuse a
  // key without modifiers other than Space, refuse a reserved shortcut, or store the binding
  // (swapping with the command that held it) and save. Every outcome is a status message; a
  // press that makes no binding (a lone modifier) changes nothing. Returns whether the press is
  // consumed, which is always the case while a command waits.
  bool handleCapture(const QKeyEvent& event);

  // Whether the application's events pass through this object now: while a command waits, and
  // after that until a key press that is not a repeat of the one that ended the wait.
  bool isFiltering() const { return filtering_; }

 signals:
  void managerChanged();
  void capturingActionChanged();
  void shownChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCapturing(std::optional<ShortcutAction> action);
  void store(const ShortcutBinding& binding, ShortcutAction action, const QString& successMessage);
  // Whether a key event belongs to the held press that ended the capture: its repeats and
  // releases. The first press that is not one of its repeats (another key, or the same key at a
  // time other than its last release's) ends the swallowing and goes through.
  bool swallowsRestOfPress(const QKeyEvent& event);
  // Installs or removes the application event filter to match the capture and visibility.
  void updateFilter();

  QPointer<ShortcutManager> manager_;
  QMetaObject::Connection managerGoneConnection_;
  std::optional<ShortcutAction> capturing_;
  // The press that ended the capture, while its key may still be down.
  struct HeldPress {
    int key = 0;
    // The time (the event's timestamp, ms) of its last release that Qt did not flag as a repeat.
    std::optional<quint64> releasedAt;
  };
  std::optional<HeldPress> held_;
  bool shown_ = true;
  bool filtering_ = false;
};

}  // namespace zividadaz::app
