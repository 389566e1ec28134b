#include "tests/support/XTestInput.h"

#include <xcb/xtest.h>

#include <stdexcept>

namespace zividadaz::testing {

XTestInput::XTestInput(const std::optional<std::string>& displayName)
    : display_(desktop::connectToDisplay(displayName)) {}

void XTestInput::sync() {
  const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
}

void XTestInput::fake(std::uint8_t type, std::uint8_t detail, int x, int y) {
  xcb_test_fake_input(connection(), type, detail, XCB_CURRENT_TIME, root(), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 0);
  sync();
}

void XTestInput::moveTo(int rootX, int rootY) { fake(XCB_MOTION_NOTIFY, 0, rootX, rootY); }
void XTestInput::pressButton(int button) { fake(XCB_BUTTON_PRESS, static_cast<std::uint8_t>(button)); }
void XTestInput::releaseButton(int button) { fake(XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button)); }
void XTestInput::click(int button) {
  pressButton(button);
  releaseButton(button);
}

std::uint8_t XTestInput::keycodeOf(std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection());
  const std::uint8_t first = setup->min_keycode;
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const auto mapping = desktop::checkedReply(connection(), &xcb_get_keyboard_mapping_reply,
                                             xcb_get_keyboard_mapping(connection(), first, count),
                                             "xcb_get_keyboard_mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKeycode = mapping->keysyms_per_keycode;
  for (int index = 0; index < count; ++index) {
    if (keysyms[index * perKeycode] == keysym) return static_cast<std::uint8_t>(first + index);
  }
  throw std::runtime_error("no key for keysym " + std::to_string(keysym));
}

void XTestInput::pressKey(std::uint32_t keysym) { fake(XCB_KEY_PRESS, keycodeOf(keysym)); }
void XTestInput::releaseKey(std::uint32_t keysym) { fake(XCB_KEY_RELEASE, keycodeOf(keysym)); }

void XTestInput::typeKey(std::uint32_t keysym, const std::vector<std::uint32_t>& modifiers) {
  for (std::uint32_t modifier : modifiers) pressKey(modifier);
  pressKey(keysym);
  releaseKey(keysym);
  for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) releaseKey(*modifier);
}

}  // namespace zividadaz::testing
