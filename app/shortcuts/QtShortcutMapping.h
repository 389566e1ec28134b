#pragma once

#include <optional>

#include <QKeySequence>
#include <Qt>

#include "app/shortcuts/ShortcutBinding.h"
#include "app/shortcuts/ShortcutKey.h"

class QKeyEvent;

namespace zividadaz::app {

// Shortcuts against Qt's keyboard vocabulary. Modifiers: `command` is Ctrl, `shift` Shift,
// `option` Alt and `control` Super (Qt's Meta); the keypad and group-switch flags are ignored.

// The key pressed: the named keys by Qt key (Enter and Backtab count as return and tab,
// Backspace is "delete" and Delete "forwardDelete"), else the key's printable character
// lower-cased. The event's text is not used: under Ctrl it is a control code. Lone modifiers,
// function keys and dead keys give none.
std::optional<ShortcutKey> shortcutKeyFromEvent(const QKeyEvent& event);

// The key with the held modifiers, possibly none.
std::optional<ShortcutBinding> shortcutBindingFromEvent(const QKeyEvent& event);

// The Qt key of a named key or of a single printable character; none for anything else.
std::optional<Qt::Key> qtKey(const ShortcutKey& key);

// The sequence that triggers the binding; empty when its key has no Qt key.
QKeySequence keySequence(const ShortcutBinding& binding);

}  // namespace zividadaz::app
