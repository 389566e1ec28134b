#pragma once

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/recorder/x11/LiveKeyMapper.h"

namespace zividadaz::app {

// The core keyboard's layout and modifier state as xkbcommon reads it from an X connection, kept
// current from raw key presses and releases so that each press is read with the modifiers held
// just before it. Rebuilt from the server when its keymap changes. One thread.
class XkbKeyboardState {
 public:
  // Sets up the XKB extension on `connection`, reads the keymap and the current state and asks for
  // keymap-change notices. Throws `desktop::XcbError` when the extension or the keymap is missing.
  explicit XkbKeyboardState(xcb_connection_t* connection);

  // Reads the keymap and state again when `event` is XKB's notice of a new keyboard or keymap;
  // ignores every other event. Throws `desktop::XcbError` when the new keymap cannot be read.
  void follow(const xcb_generic_event_t& event);

  // The press of `keycode` read with the modifiers held now, then entered into the state unless
  // it repeats a key already down.
  LiveKeyStroke press(xkb_keycode_t keycode, bool isRepeat);
  void release(xkb_keycode_t keycode);

 private:
  void reload();

  struct ContextDeleter {
    void operator()(xkb_context* context) const noexcept { xkb_context_unref(context); }
  };
  struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const noexcept { xkb_keymap_unref(keymap); }
  };
  struct StateDeleter {
    void operator()(xkb_state* state) const noexcept { xkb_state_unref(state); }
  };

  xcb_connection_t* connection_;
  std::uint8_t firstEvent_ = 0;
  std::int32_t deviceID_ = -1;
  std::unique_ptr<xkb_context, ContextDeleter> context_;
  std::unique_ptr<xkb_keymap, KeymapDeleter> keymap_;
  std::unique_ptr<xkb_state, StateDeleter> state_;
};

}  // namespace zividadaz::app
