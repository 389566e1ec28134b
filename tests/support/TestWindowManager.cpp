#include "tests/support/TestWindowManager.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/desktop/XcbHandles.h"
#include "tests/support/ProcessRunner.h"

extern char** environ;

namespace zividadaz::testing {
namespace {

bool managerAnnounced(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t check) {
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  return reply && xcb_get_property_value_length(reply.get()) == 4;
}

}  // namespace

TestWindowManager::TestWindowManager() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "openbox";
  char noSession[] = "--sm-disable";
  char* argv[] = {program, noSession, nullptr};
  const int spawned = ::posix_spawnp(&pid_, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return;
  }
  try {
    const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
    const xcb_atom_t check = desktop::internAtom(display.connection.get(), "_NET_SUPPORTING_WM_CHECK");
    // The manager's start is not a matter of timing in the test: it is awaited, up to a bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(running_ = managerAnnounced(display.connection.get(), display.screen->root, check)) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  } catch (const desktop::XcbError&) {
    running_ = false;
  }
}

TestWindowManager::~TestWindowManager() {
  if (pid_ > 0) terminateAndReap(pid_);
}

}  // namespace zividadaz::testing
