#include "app/recorder/x11/XkbKeyboardState.h"

// xcb/xkb.h names a member `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <array>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {
namespace {

std::string keysymText(xkb_keysym_t keysym) {
  std::array<char, 64> buffer{};
  const int length = xkb_keysym_to_utf8(keysym, buffer.data(), buffer.size());
  // The length counts the terminating zero; 0 means no text, -1 a too small buffer.
  return length > 1 ? std::string(buffer.data(), static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace

XkbKeyboardState::XkbKeyboardState(xcb_connection_t* connection) : connection_(connection) {
  std::uint8_t firstError = 0;
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent_,
                                  &firstError) != 1) {
    throw desktop::XcbError("XKB", "the extension is missing");
  }
  context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!context_) throw desktop::XcbError("XKB", "no xkbcommon context");
  deviceID_ = xkb_x11_get_core_keyboard_device_id(connection);
  if (deviceID_ < 0) throw desktop::XcbError("XKB", "no core keyboard");
  reload();
  const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
  const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                 XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                 XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                 XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  desktop::checkRequest(connection,
                        xcb_xkb_select_events_aux_checked(connection, static_cast<xcb_xkb_device_spec_t>(deviceID_),
                                                          events, 0, 0, mapParts, mapParts, &details),
                        "xcb_xkb_select_events");
}

void XkbKeyboardState::follow(const xcb_generic_event_t& event) {
  if ((event.response_type & 0x7f) != firstEvent_) return;
  const std::uint8_t xkbType = reinterpret_cast<const xcb_xkb_map_notify_event_t&>(event).xkbType;
  if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) reload();
}

void XkbKeyboardState::reload() {
  std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
      xkb_x11_keymap_new_from_device(context_.get(), connection_, deviceID_, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) throw desktop::XcbError("XKB", "the keymap cannot be read");
  std::unique_ptr<xkb_state, StateDeleter> state(xkb_x11_state_new_from_device(keymap.get(), connection_, deviceID_));
  if (!state) throw desktop::XcbError("XKB", "the keyboard state cannot be read");
  keymap_ = std::move(keymap);
  state_ = std::move(state);
}

LiveKeyStroke XkbKeyboardState::press(xkb_keycode_t keycode, bool isRepeat) {
  xkb_state* state = state_.get();
  LiveKeyStroke stroke;
  const auto active = [state](const char* name) {
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  // Ctrl → control, Alt → option, Shift → shift, Super → command; Caps Lock, Num Lock and AltGr
  // are left out. X11 has no function modifier.
  if (active(XKB_MOD_NAME_CTRL)) stroke.modifiers.push_back(KeyModifier::control);
  if (active(XKB_MOD_NAME_ALT)) stroke.modifiers.push_back(KeyModifier::option);
  if (active(XKB_MOD_NAME_SHIFT)) stroke.modifiers.push_back(KeyModifier::shift);
  if (active(XKB_MOD_NAME_LOGO)) stroke.modifiers.push_back(KeyModifier::command);

  const xkb_layout_index_t layout = xkb_state_key_get_layout(state, keycode);
  const xkb_keysym_t* baseSyms = nullptr;
  if (layout != XKB_LAYOUT_INVALID &&
      xkb_keymap_key_get_syms_by_level(keymap_.get(), keycode, layout, 0, &baseSyms) > 0) {
    stroke.baseKeysym = baseSyms[0];
    stroke.charactersIgnoringModifiers = keysymText(baseSyms[0]);
  }
  const int length = xkb_state_key_get_utf8(state, keycode, nullptr, 0);
  if (length > 0) {
    stroke.characters.resize(static_cast<std::size_t>(length) + 1);
    xkb_state_key_get_utf8(state, keycode, stroke.characters.data(), stroke.characters.size());
    stroke.characters.resize(static_cast<std::size_t>(length));
  }
  stroke.isRepeat = isRepeat;
  if (!isRepeat) xkb_state_update_key(state, keycode, XKB_KEY_DOWN);
  return stroke;
}

void XkbKeyboardState::release(xkb_keycode_t keycode) { xkb_state_update_key(state_.get(), keycode, XKB_KEY_UP); }

}  // namespace zividadaz::app
