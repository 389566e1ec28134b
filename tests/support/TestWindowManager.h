#pragma once

#include <sys/types.h>

namespace zividadaz::testing {

// A window manager (openbox) on the display of $DISPLAY, for what only a manager decides: a
// window's maximised state, its frame, its iconified state. Started by the test that needs it,
// stopped with the object; the windows it framed go back to the root window. `running()` is
// true once the manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
class TestWindowManager {
 public:
  TestWindowManager();
  ~TestWindowManager();
  TestWindowManager(const TestWindowManager&) = delete;
  TestWindowManager& operator=(const TestWindowManager&) = delete;

  bool running() const noexcept { return running_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace zividadaz::testing
