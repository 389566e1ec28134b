#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::testing {

// Injects pointer and key input into an X display through XTest, as a user's hands would; each
// call returns once the server has taken it. Keys are named by keysym and found in the server's
// core keyboard mapping (first column). One thread.
class XTestInput {
 public:
  // `displayName`: nullopt injects into the display $DISPLAY names.
  explicit XTestInput(const std::optional<std::string>& displayName);

  void moveTo(int rootX, int rootY);
  void pressButton(int button);
  void releaseButton(int button);
  void click(int button);
  void pressKey(std::uint32_t keysym);
  void releaseKey(std::uint32_t keysym);
  // Press and release of `keysym` with each of `modifiers` (keysyms) held around it.
  void typeKey(std::uint32_t keysym, const std::vector<std::uint32_t>& modifiers = {});

  xcb_connection_t* connection() const noexcept { return display_.connection.get(); }
  xcb_window_t root() const noexcept { return display_.screen->root; }
  // Waits until the server has handled everything sent so far.
  void sync();

 private:
  std::uint8_t keycodeOf(std::uint32_t keysym);
  void fake(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0);

  desktop::XcbDisplayConnection display_;
};

}  // namespace zividadaz::testing
