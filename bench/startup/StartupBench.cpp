// How long the real application takes from exec to its finished main window, how much CPU it
// spends until then, and how much memory it holds once idle. Each round starts `zividadaz`, finds
// its main window ("Zividadaz") on the X server, directly under the root or inside a window
// manager's frame, and reads the window's whole picture over and over. The window is finished
// once its picture has stayed the same for a while; its first frame is the first read that
// already showed that picture, so a window that paints in parts counts when its last part is
// there, not at its first changed pixel. The application's CPU time is read from /proc at every
// read. The last round then idles 10 s and reads the process's proportional set size. Ends with
// one JSON line; with ZIVIDADAZ_BENCH_TRACE set it also notes each change of the picture. Run on
// the test desktop, two cores, without a window manager and under a reparenting one:
//   scripts/with-test-desktop.sh env QT_QPA_PLATFORM=xcb taskset -c 0,1 build/bench/zividadaz-startup-bench
//   scripts/with-test-desktop.sh bash -c 'openbox & sleep 1;
//     QT_QPA_PLATFORM=xcb taskset -c 0,1 build/bench/zividadaz-startup-bench'
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/BenchDisplay.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/support/threads/UsableProcessors.h"

namespace {

using Clock = std::chrono::steady_clock;
using zividadaz::desktop::XcbReplyPtr;

constexpr int kRounds = 5;
constexpr auto kGiveUp = std::chrono::seconds(30);
constexpr auto kIdle = std::chrono::seconds(10);
// How long the picture must stay the same to count as finished, and how often it is read.
constexpr auto kSettled = std::chrono::milliseconds(1000);
constexpr auto kPollEvery = std::chrono::milliseconds(8);
// Pixels that may change in a finished window: a blinking caret, a clock's digits.
constexpr double kChangedShareAllowed = 0.002;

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

// The viewable window named "Zividadaz" under `parent`, searched two levels deep: a reparenting
// window manager puts the application's window inside a frame of its own.
std::optional<xcb_window_t> findMainWindow(xcb_connection_t* connection, xcb_window_t parent, int depth) {
  XcbReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int index = xcb_query_tree_children_length(tree.get()) - 1; index >= 0; --index) {
    XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, children[index]), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    if (windowName(connection, children[index]) == "Zividadaz") return children[index];
    if (depth > 0) {
      if (auto found = findMainWindow(connection, children[index], depth - 1)) return found;
    }
  }
  return std::nullopt;
}

// The window's rectangle on the root, clipped to the screen.
std::optional<Frame> frameOnScreen(xcb_connection_t* connection, xcb_screen_t* screen, xcb_window_t window) {
  XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  XcbReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr));
  if (!geometry || !origin) return std::nullopt;
  const int left = std::max<int>(origin->dst_x, 0);
  const int top = std::max<int>(origin->dst_y, 0);
  const int right = std::min<int>(origin->dst_x + geometry->width, screen->width_in_pixels);
  const int bottom = std::min<int>(origin->dst_y + geometry->height, screen->height_in_pixels);
  if (right - left < 16 || bottom - top < 16) return std::nullopt;
  return Frame{left, top, right - left, bottom - top};
}

// The screen's pixels in `frame`, 4 bytes each, row by row, read in strips that fit one request.
std::vector<std::uint32_t> picture(xcb_connection_t* connection, xcb_window_t root, const Frame& frame) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  for (int y = 0; y < frame.height; y += 64) {
    const int rows = std::min(64, frame.height - y);
    XcbReplyPtr<xcb_get_image_reply_t> strip(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(frame.x),
                      static_cast<std::int16_t>(frame.y + y), static_cast<std::uint16_t>(frame.width),
                      static_cast<std::uint16_t>(rows), ~0u),
        nullptr));
    if (!strip) return {};
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(strip.get()));
    pixels.insert(pixels.end(), data, data + xcb_get_image_data_length(strip.get()) / 4);
  }
  return pixels;
}

bool samePicture(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  std::size_t changed = 0;
  for (std::size_t index = 0; index < a.size(); ++index) changed += (a[index] & 0xFFFFFFu) != (b[index] & 0xFFFFFFu);
  return static_cast<double>(changed) <= kChangedShareAllowed * static_cast<double>(a.size());
}

// User and system CPU milliseconds of the process and all its threads so far.
double cpuMilliseconds(pid_t child) {
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which is in parentheses and may hold blanks.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // utime and stime are fields 14 and 15; the state (field 3) is the first after the name.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stod(field);
  }
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long pssKilobytes(pid_t child) {
  std::ifstream rollup("/proc/" + std::to_string(child) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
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

struct FirstFrame {
  double milliseconds = -1;
  double cpuMilliseconds = 0;
};

// When `child`'s main window first showed the picture it then kept; none when it did not settle
// in time.
FirstFrame finishedWindow(xcb_connection_t* connection, xcb_screen_t* screen, pid_t child, Clock::time_point started) {
  std::vector<std::uint32_t> shown;
  FirstFrame since;
  Clock::time_point sinceAt{};
  while (Clock::now() - started < kGiveUp) {
    const Clock::time_point readAt = Clock::now();
    std::optional<Frame> frame;
    if (auto window = findMainWindow(connection, screen->root, 2)) frame = frameOnScreen(connection, screen, *window);
    if (frame) {
      std::vector<std::uint32_t> now = picture(connection, screen->root, *frame);
      if (!samePicture(now, shown)) {
        if (std::getenv("ZIVIDADAZ_BENCH_TRACE") != nullptr) {
          std::fprintf(stderr, "  %.1f ms: the picture changed\n",
                       std::chrono::duration<double, std::milli>(readAt - started).count());
        }
        // What was on screen before this read: the picture may have changed at any time since.
        shown = std::move(now);
        since = {std::chrono::duration<double, std::milli>(readAt - started).count(), cpuMilliseconds(child)};
        sinceAt = readAt;
      } else if (readAt - sinceAt >= kSettled) {
        return since;
      }
    }
    std::this_thread::sleep_for(kPollEvery);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  zividadaz::bench::BenchArguments arguments(
      "zividadaz-startup-bench",
      "Starts the application on $DISPLAY a few times: time to its finished main window, CPU until then, idle PSS.",
      {}, {{"PROGRAM", "the application to start (the one built beside this bench)"}});
  arguments.parse(argc, argv);
  const std::string programPath = arguments.word(0, ZIVIDADAZ_PROGRAM);
  const char* program = programPath.c_str();
  zividadaz::desktop::XcbDisplayConnection display = zividadaz::bench::connectToBenchDisplay("zividadaz-startup-bench");
  xcb_connection_t* connection = display.connection.get();
  xcb_screen_t* screen = display.screen;
  if (screen->root_depth != 24) {
    std::fprintf(stderr, "the bench reads 24-bit screens only\n");
    return 1;
  }

  std::vector<double> times;
  std::vector<double> cpuTimes;
  long pss = -1;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point started = Clock::now();
    const pid_t child = start(program);
    const FirstFrame first = finishedWindow(connection, screen, child, started);
    if (first.milliseconds < 0) {
      std::fprintf(stderr, "round %d: the main window did not settle in %lld s\n", round,
                   static_cast<long long>(kGiveUp.count()));
      ++failures;
    } else {
      times.push_back(first.milliseconds);
      cpuTimes.push_back(first.cpuMilliseconds);
      std::fprintf(stderr, "round %d: finished window after %.1f ms, %.1f ms of CPU\n", round, first.milliseconds,
                   first.cpuMilliseconds);
    }
    if (round == kRounds - 1) {
      std::this_thread::sleep_for(kIdle);
      pss = pssKilobytes(child);
    }
    const int status = stop(child);
    if (status != 0) {
      std::fprintf(stderr, "round %d: the application ended with %d\n", round, status);
      ++failures;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  if (times.empty()) {
    std::fprintf(stderr, "no round showed a finished window\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  std::sort(cpuTimes.begin(), cpuTimes.end());
  std::printf(
      "{\"first_frame_ms_median\": %.1f, \"first_frame_ms_max\": %.1f, \"cpu_ms_before_first_frame\": %.1f, "
      "\"idle_pss_mib\": %.1f, \"cores\": %d, \"rounds\": %zu}\n",
      times[times.size() / 2], times.back(), cpuTimes[cpuTimes.size() / 2], pss / 1024.0, zividadaz::usableProcessors(),
      times.size());
  return failures == 0 ? 0 : 1;
}
