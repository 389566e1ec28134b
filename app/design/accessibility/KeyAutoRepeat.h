#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <memory>

struct xcb_connection_t;

namespace zividadaz::app {

// A held key presses a button, a switch or a chip once, and reaches everything else marked as
// repeating. The X server repeats a held key as a release and a press at one time; Qt marks the
// pair as a repeat only when the press is already queued behind the release as the release is
// read, so some pairs arrive as a real release and a fresh press. Neither kind may press a
// control again: Qt's buttons click on every release they get, marked or not. So a repeat of
// Space, Return or Enter that finds the focus on a control pressed by keys (`ControlKeys`) is
// dropped, release and press, and the control acts once, at the press or the last release as it
// always does. Any other repeat goes on marked, an unmarked one as a marked copy: a text field
// still types the repeats, a command still repeats.
//
// An unmarked release is a repeat while the server's keyboard still holds the key down; the press
// sent with it has the release's time. A release so judged whose key then comes down at another
// time was the user's own (the key went up and down again before the release was read): it goes
// on unmarked before that press, late rather than lost.
//
// Qt looks a press's shortcut up before any filter sees the press itself, so a shortcut fires at
// the server's unmarked repeats however they are handed on: a command that must act once per
// press asks `shortcutPressRepeats` when its shortcut fires, judged from the shortcut override Qt
// sends the window for the press first.
//
// Installed after every other filter that reads keys, so that it sees the keys first; it does
// nothing off the X server. Lives on the Qt main thread.
class KeyAutoRepeat : public QObject {
  Q_OBJECT

 public:
  // Starts watching the application's key repeats; a later call puts the watch ahead of the
  // filters installed since.
  static void install();
  // Whether the key press whose shortcut fires now is one of the server's repeats, marked or
  // not; false while nothing is installed.
  static bool shortcutPressRepeats();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyAutoRepeat(xcb_connection_t* connection) : connection_(connection) {}
  // Whether an unmarked key event is one of the server's repeats; hands on a release wrongly
  // judged one before the press that shows it.
  bool isUnmarkedRepeat(QObject* window, const QKeyEvent& key);
  // Whether `press` is the one the server sent with the last release judged a repeat.
  bool isPressOfRepeat(const QKeyEvent& press) const;
  // Whether the server's keyboard holds the key with X key code `code` down now.
  bool isDown(quint32 code) const;
  // Hands `event` on to `receiver` as a copy marked or unmarked as a repeat; whether it was taken.
  static bool deliverAs(QObject* receiver, const QKeyEvent& event, bool repeat);

  xcb_connection_t* connection_;
  // The last release judged a repeat, while the press sent with it has not come.
  std::unique_ptr<QKeyEvent> repeatRelease_;
  QPointer<QObject> repeatReceiver_;
  // Judged at a press's shortcut override, until the next key event.
  bool shortcutPressRepeats_ = false;
};

}  // namespace zividadaz::app
