// Models and design singletons refuse to be used from any thread but the Qt main thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace main_thread_test {

TEST(MainThreadTest, PassesOnTheMainThread) {
  assertMainThread("MainThreadTest");
  SUCCEED();
}

TEST(MainThreadDeathTest, StopsTheProcessOffTheMainThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        std::thread worker([] { assertMainThread("RecorderModel"); });
        worker.join();
      },
      "RecorderModel used off the Qt main thread");
}

}  // namespace main_thread_test
}  // namespace zividadaz::app
