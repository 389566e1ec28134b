// How long the real application takes from exec to its first painted frame, and how much memory
// it holds once idle. Each round starts `zividadaz`, finds its main window ("Zividadaz") on the
// X server and reads a patch of pixels at the window's centre until they differ from what the
// root showed there before the start: X shows the root through a Qt window until the window has
// drawn. The last round then idles 10 s and reads the process's proportional set size. Run on the
// test desktop, two cores:
//   scripts/with-test-desktop.sh env QT_QPA_PLATFORM=xcb taskset -c 0,1 build/bench/zividadaz-startup-bench
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/desktop/XcbHandles.h"

namespace {

using Clock = std::chrono::steady_clock;
using zividadaz::desktop::XcbReplyPtr;

constexpr int kRounds = 5;
constexpr int kPatch = 16;
constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr auto kIdle = std::chrono::seconds(10);

struct Frame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

std::string windowName(xcb_connection_t* connection, xcb_window_t window) {
  XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr));
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// The frame of a mapped top-level window named "Zividadaz", if one is on screen.
std::optional<Frame> mainWindowFrame(xcb_connection_t* connection, xcb_window_t root) {
  XcbReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
    XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, children[index]), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    if (windowName(connection, children[index]) != "Zividadaz") continue;
    XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[index]), nullptr));
    if (!geometry || geometry->width < kPatch || geometry->height < kPatch) continue;
    return Frame{geometry->x, geometry->y, geometry->width, geometry->height};
  }
  return std::nullopt;
}

std::vector<std::uint8_t> patch(xcb_connection_t* connection, xcb_window_t root, int x, int y) {
  XcbReplyPtr<xcb_get_image_reply_t> image(xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), kPatch, kPatch, ~0u),
      nullptr));
  if (!image) return {};
  const std::uint8_t* data = xcb_get_image_data(image.get());
  return std::vector<std::uint8_t>(data, data + xcb_get_image_data_length(image.get()));
}

pid_t start(const char* program) {
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

int stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Milliseconds from the start of `child` (at `started`) to its first painted frame; -1 when none
// came in time.
double firstPaintMilliseconds(xcb_connection_t* connection, xcb_screen_t* screen, Clock::time_point started,
                              const std::vector<std::uint8_t>& before) {
  const int width = screen->width_in_pixels;
  while (Clock::now() - started < kGiveUp) {
    if (const std::optional<Frame> frame = mainWindowFrame(connection, screen->root)) {
      const int x = std::clamp(frame->x + frame->width / 2, 0, width - kPatch);
      const int y = std::clamp(frame->y + frame->height / 2, 0, screen->height_in_pixels - kPatch);
      const std::vector<std::uint8_t> now = patch(connection, screen->root, x, y);
      // The root's bytes at the same place, 4 bytes a pixel, row by row.
      std::vector<std::uint8_t> underneath;
      for (int row = 0; row < kPatch; ++row) {
        const auto offset = static_cast<std::size_t>(((y + row) * width + x) * 4);
        underneath.insert(underneath.end(), before.begin() + static_cast<std::ptrdiff_t>(offset),
                          before.begin() + static_cast<std::ptrdiff_t>(offset + kPatch * 4));
      }
      if (!now.empty() && now != underneath) {
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

long pssKilobytes(pid_t child) {
  std::ifstream rollup("/proc/" + std::to_string(child) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : ZIVIDADAZ_PROGRAM;
  zividadaz::desktop::XcbDisplayConnection display = zividadaz::desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  xcb_screen_t* screen = display.screen;
  const int width = screen->width_in_pixels;
  const int height = screen->height_in_pixels;
  if (screen->root_depth != 24) {
    std::fprintf(stderr, "the bench reads 24-bit screens only\n");
    return 1;
  }

  std::vector<double> times;
  long pss = -1;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    // What the root shows before the window exists, read in strips that fit one request.
    std::vector<std::uint8_t> before;
    for (int y = 0; y < height; y += 64) {
      const int rows = std::min(64, height - y);
      XcbReplyPtr<xcb_get_image_reply_t> strip(xcb_get_image_reply(
          connection,
          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, static_cast<std::int16_t>(y),
                        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), ~0u),
          nullptr));
      const std::uint8_t* data = xcb_get_image_data(strip.get());
      before.insert(before.end(), data, data + xcb_get_image_data_length(strip.get()));
    }

    const Clock::time_point started = Clock::now();
    const pid_t child = start(program);
    const double milliseconds = firstPaintMilliseconds(connection, screen, started, before);
    if (milliseconds < 0) ++failures;
    else times.push_back(milliseconds);
    if (round == kRounds - 1) {
      std::this_thread::sleep_for(kIdle);
      pss = pssKilobytes(child);
    }
    const int status = stop(child);
    if (status != 0) {
      std::fprintf(stderr, "round %d: the application ended with %d\n", round, status);
      ++failures;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (times.empty()) {
    std::fprintf(stderr, "no round painted a frame\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  std::printf("exec to first painted frame ms: min %.1f  median %.1f  max %.1f  (%zu rounds)\n", times.front(),
              times[times.size() / 2], times.back(), times.size());
  std::printf("idle PSS after %lld s: %.1f MiB\n", static_cast<long long>(kIdle.count()), pss / 1024.0);
  return failures == 0 ? 0 : 1;
}
