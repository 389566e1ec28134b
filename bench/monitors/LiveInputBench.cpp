// The live input monitor under a stream of pointer moves: XTest moves the pointer between two
// points 1000 times a second (a thread of its own, on a connection of its own) while the monitor
// forwards each sample to a counting handler on the main thread. Reports lost samples, those placed
// at a later move (the pointer is read when a sample is handled), the lag from the move to the
// sample (p50, p99, max) and the main thread's CPU time as a share of one core; then the same
// share with the pointer at rest, the cursor monitor polling too.
// Runs on $DISPLAY: build the target zividadaz-live-input-bench and run it under
// scripts/with-test-desktop.sh. Arguments: [moving seconds, default 30] [idle seconds, default 60].

#include <time.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/recorder/x11/X11LiveCursorStateMonitor.h"
#include "bench/BenchArguments.h"
#include "bench/BenchDisplay.h"
#include "bench/ProcessUsage.h"
#include "app/recorder/x11/X11LiveInputEventMonitor.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/support/values/WallClock.h"

namespace {

using namespace zividadaz;

using bench::threadCpuSeconds;

// Runs the main thread's event loop for `seconds`.
void runFor(QCoreApplication& application, double seconds) {
  QTimer::singleShot(static_cast<int>(seconds * 1000), &application, &QCoreApplication::quit);
  application.exec();
}

struct Point {
  int x;
  int y;
};
constexpr Point kPoints[2] = {{200, 300}, {900, 600}};

}  // namespace

int main(int argc, char** argv) {
  zividadaz::bench::BenchArguments arguments("zividadaz-live-input-bench",
                                  "The live input monitor under 1000 pointer moves a second, then at rest.", {},
                                  {{"MOVING", "seconds of pointer moves (30)"}, {"IDLE", "seconds at rest (60)"}});
  arguments.parse(argc, argv);
  const double movingSeconds = std::max(0.0, arguments.wordNumber(0, 30));
  const double idleSeconds = std::max(0.0, arguments.wordNumber(1, 60));
  QCoreApplication application(argc, argv);
  const auto moves = static_cast<std::size_t>(movingSeconds * 1000);

  const desktop::XcbDisplayConnection display = bench::connectToBenchDisplay("zividadaz-live-input-bench");
  const double screenHeight = display.screen->height_in_pixels;
  std::vector<std::atomic<double>> sentAt(moves);
  std::vector<double> lags;
  lags.reserve(moves);
  std::size_t received = 0;
  std::size_t misplaced = 0;

  app::X11LiveInputEventMonitor monitor;
  monitor.start([&](const app::LiveInputEventSample& sample) {
    if (received < moves) {
      const Point expected = kPoints[received % 2];
      if (sample.location.x != expected.x || sample.location.y != screenHeight - expected.y) ++misplaced;
      lags.push_back(sample.timestamp - sentAt[received]);
    }
    ++received;
  });

  std::atomic<bool> sent = false;
  const double cpuBefore = threadCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::jthread sender([&] {
    xcb_connection_t* connection = display.connection.get();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < moves; ++i) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(1000 * i));
      const Point point = kPoints[i % 2];
      sentAt[i] = currentWallClockSeconds();
      xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.screen->root,
                          static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y), 0);
      xcb_flush(connection);
    }
    sent = true;
  });
  // The moves, then up to two seconds for the last samples; the event loop sleeps between events.
  QTimer check;
  check.setInterval(20);
  QObject::connect(&check, &QTimer::timeout, &application, [&] {
    const bool late = std::chrono::steady_clock::now() - wallBefore > std::chrono::duration<double>(movingSeconds + 2);
    if (sent && (received >= moves || late)) application.quit();
  });
  check.start();
  application.exec();
  check.stop();
  const double movingCpu = threadCpuSeconds() - cpuBefore;
  const double movingWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  sender.join();

  std::sort(lags.begin(), lags.end());
  const auto percentile = [&](double p) {
    return lags.empty() ? 0.0 : lags[std::min(lags.size() - 1, static_cast<std::size_t>(p * lags.size()))] * 1000;
  };
  std::printf("moves %zu, samples %zu, lost %zu, placed where a later move had taken the pointer %zu\n", moves,
              received, moves > received ? moves - received : 0, misplaced);
  std::printf("lag ms: p50 %.2f, p99 %.2f, max %.2f\n", percentile(0.5), percentile(0.99),
              lags.empty() ? 0.0 : lags.back() * 1000);
  std::printf("main thread CPU while moving: %.1f %% of a core\n", 100 * movingCpu / movingWall);

  app::X11LiveCursorStateMonitor cursorMonitor;
  std::size_t cursorSamples = 0;
  cursorMonitor.start([&](const app::LiveCursorStateSample&) { ++cursorSamples; });
  const double idleCpuBefore = threadCpuSeconds();
  runFor(application, idleSeconds);
  const double idleCpu = threadCpuSeconds() - idleCpuBefore;
  std::printf("main thread CPU at rest (%.0f s, cursor monitor polling, %zu cursor samples): %.2f %% of a core\n",
              idleSeconds, cursorSamples, 100 * idleCpu / idleSeconds);
  cursorMonitor.stop();
  monitor.stop();
  return received == moves ? 0 : 1;
}
