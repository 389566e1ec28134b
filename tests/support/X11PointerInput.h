#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::testing {

// Presses and releases `button` at root position (x, y) of the test desktop ($DISPLAY) through
// XTest, as a user's click would arrive; returns once the server has taken it.
void xtestClick(int x, int y, int button = 1);

// Hears every button press on the test desktop as the recorder's live input monitor does: raw
// XInput2 events on the root window, placed at the pointer's root position. The callback runs on
// the listener's own thread with wall-clock seconds since 1970, root x and y (top left, y down)
// and the button.
class X11ClickListener {
 public:
  using Callback = std::function<void(double time, int x, int y, int button)>;

  explicit X11ClickListener(Callback callback);
  X11ClickListener(const X11ClickListener&) = delete;
  X11ClickListener& operator=(const X11ClickListener&) = delete;
  ~X11ClickListener();

 private:
  void run(const std::stop_token& stop);

  desktop::XcbDisplayConnection display_;
  std::uint8_t inputOpcode_ = 0;
  Callback callback_;
  std::jthread thread_;
};

}  // namespace zividadaz::testing
