#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <memory>

#include "app/recorder/model/QtRecorderScheduler.h"

namespace qt_recorder_scheduler_test {

using namespace std::chrono_literals;
using zividadaz::app::QtRecorderScheduler;
using zividadaz::app::ScheduledWait;

// Runs the main thread's event loop until `done` or five seconds have passed.
bool runEventLoopUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(QtRecorderSchedulerTest, RunsEachLiveWaitOnceAndNeverACancelledOrDroppedOne) {
  QtRecorderScheduler scheduler;
  int live = 0;
  int cancelled = 0;
  int dropped = 0;
  bool marker = false;

  ScheduledWait liveWait = scheduler.schedule(1ms, [&] { ++live; });
  ScheduledWait cancelledWait = scheduler.schedule(1ms, [&] { ++cancelled; });
  cancelledWait.cancel();
  { ScheduledWait droppedWait = scheduler.schedule(1ms, [&] { ++dropped; }); }
  ScheduledWait markerWait = scheduler.schedule(30ms, [&] { marker = true; });

  ASSERT_TRUE(runEventLoopUntil([&] { return marker; }));
  EXPECT_EQ(live, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(dropped, 0);
}

TEST(QtRecorderSchedulerTest, WaitsOfADestroyedSchedulerNeverRun) {
  auto scheduler = std::make_unique<QtRecorderScheduler>();
  bool ran = false;
  ScheduledWait wait = scheduler->schedule(1ms, [&] { ran = true; });
  scheduler.reset();

  QtRecorderScheduler other;
  bool marker = false;
  ScheduledWait markerWait = other.schedule(30ms, [&] { marker = true; });
  ASSERT_TRUE(runEventLoopUntil([&] { return marker; }));
  EXPECT_FALSE(ran);
}

}  // namespace qt_recorder_scheduler_test
