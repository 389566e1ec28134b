#include "app/design/accessibility/KeyAutoRepeat.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#include <xcb/xcb.h>

#include "app/design/accessibility/ControlKeys.h"
#include "app/support/MainThread.h"
#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

namespace {

// The one watch, once installed.
KeyAutoRepeat* installed = nullptr;

// Whether a repeat of `key` would press the control the window's keyboard focus is on again.
bool pressesControl(QObject* window, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      break;
    default:
      return false;
  }
  auto* quick = qobject_cast<QQuickWindow*>(window);
  return quick != nullptr && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
         ControlKeys::pressesOnKeys(quick->activeFocusItem());
}

}  // namespace

void KeyAutoRepeat::install() {
  assertMainThread("KeyAutoRepeat");
  if (qGuiApp == nullptr) return;
  if (installed == nullptr) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    installed = new KeyAutoRepeat(x11->connection());
    installed->setParent(QCoreApplication::instance());
  }
  // The filter installed last reads first: ahead again of the filters installed since.
  QCoreApplication::instance()->removeEventFilter(installed);
  QCoreApplication::instance()->installEventFilter(installed);
}

bool KeyAutoRepeat::shortcutPressRepeats() {
  assertMainThread("KeyAutoRepeat");
  return installed != nullptr && installed->shortcutPressRepeats_;
}

bool KeyAutoRepeat::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The server's keys reach a window first, and from it its items; copies handed on are not
  // the server's and pass.
  if (!event->spontaneous() || !watched->isWindowType()) return false;
  if (type == QEvent::ShortcutOverride) {
    // Sent for a press right before its shortcut is looked up, with the press's time and mark.
    const auto& press = static_cast<const QKeyEvent&>(*event);
    shortcutPressRepeats_ = press.isAutoRepeat() || isPressOfRepeat(press);
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  shortcutPressRepeats_ = false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const bool marked = key.isAutoRepeat();
  if (!marked && !isUnmarkedRepeat(watched, key)) return false;
  if (pressesControl(watched, key)) {
    event->accept();
    return true;
  }
  if (marked) return false;
  event->setAccepted(deliverAs(watched, key, true));
  return true;
}

bool KeyAutoRepeat::isUnmarkedRepeat(QObject* window, const QKeyEvent& key) {
  if (key.nativeScanCode() == 0) return false;
  if (key.type() == QEvent::KeyRelease) {
    if (!isDown(key.nativeScanCode())) return false;
    repeatRelease_.reset(key.clone());
    repeatReceiver_ = window;
    return true;
  }
  if (!repeatRelease_ || repeatRelease_->nativeScanCode() != key.nativeScanCode()) return false;
  const bool repeat = isPressOfRepeat(key);
  const std::unique_ptr<QKeyEvent> release = std::move(repeatRelease_);
  if (repeat) return true;
  if (repeatReceiver_ != nullptr) deliverAs(repeatReceiver_, *release, false);
  return false;
}

bool KeyAutoRepeat::isPressOfRepeat(const QKeyEvent& press) const {
  return press.nativeScanCode() != 0 && repeatRelease_ && repeatRelease_->nativeScanCode() == press.nativeScanCode() &&
         repeatRelease_->timestamp() == press.timestamp();
}

bool KeyAutoRepeat::isDown(quint32 code) const {
  if (code > 255) return false;
  const desktop::XcbReplyPtr<xcb_query_keymap_reply_t> keymap(
      xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr));
  return keymap && (keymap->keys[code / 8] & (1U << (code % 8))) != 0;
}

bool KeyAutoRepeat::deliverAs(QObject* receiver, const QKeyEvent& event, bool repeat) {
  QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                 event.nativeModifiers(), event.text(), repeat, static_cast<quint16>(event.count()), event.device());
  copy.setTimestamp(event.timestamp());
  QCoreApplication::sendEvent(receiver, &copy);
  return copy.isAccepted();
}

}  // namespace zividadaz::app
