#pragma once

#include <cstdint>
#include <string>

#include "engine/desktop/XcbHandles.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz::testing {

// A plain top-level window of one colour on the test desktop ($DISPLAY), mapped at once and
// entered in the root's _NET_CLIENT_LIST with its WM_CLASS and _NET_WM_PID, as a window manager
// would; removed again by the destructor. The desktop is shared by tests running at the same
// time, so tests look only at their own windows. Its place is asked of a window manager, where
// one runs, as the user's own (WM_NORMAL_HINTS: user position, static gravity); a manager may
// still put it elsewhere, which `placedFrame` tells.
class TestX11Window {
 public:
  TestX11Window(Rect2D frame, std::uint32_t rgb, const std::string& windowClass = "ZividadazTest");
  TestX11Window(const TestX11Window&) = delete;
  TestX11Window& operator=(const TestX11Window&) = delete;
  ~TestX11Window();

  std::uint32_t id() const noexcept { return window_; }
  // Where the window is on the root, in root pixels, once it shows (up to two seconds for a
  // window manager to map it): where it was made without a manager, where a manager put it.
  Rect2D placedFrame() const;
  void moveTo(int x, int y);
  // Paints the whole window `rgb` and returns once the X server has done so.
  void setColour(std::uint32_t rgb);
  void resize(int width, int height);
  // Takes the window off screen (it stays in the client list until destroyed).
  void unmap();
  void destroy();

 private:
  void setClientListEntry(bool present);

  desktop::XcbDisplayConnection display_;
  xcb_window_t window_ = XCB_NONE;
};

}  // namespace zividadaz::testing
