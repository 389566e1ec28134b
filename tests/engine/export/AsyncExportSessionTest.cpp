// One blocking, cancellable call over an export session that ends by itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/export/AsyncExportSession.h"
#include "engine/render/composition/ExportError.h"

namespace zividadaz {
namespace async_export_session_test {

using namespace std::chrono_literals;

// A session that runs on a thread of its own for `runFor` (or until cancelled) and ends as
// scripted.
class ScriptedSession final : public AsyncExportSession {
 public:
  ScriptedSession(std::chrono::milliseconds runFor, AsyncExportStatus ending, std::exception_ptr failure = nullptr)
      : runFor_(runFor), ending_(ending), failure_(std::move(failure)) {}
  ~ScriptedSession() override { worker_ = {}; }

  void exportAsynchronously(std::function<void()> completion) override {
    status_ = AsyncExportStatus::exporting;
    worker_ = std::jthread([this, completion = std::move(completion)] {
      std::unique_lock lock(mutex_);
      const bool cancelled = wake_.wait_for(lock, runFor_, [this] { return cancelRequested_; });
      lock.unlock();
      progress_ = 0.5F;
      status_ = cancelled ? AsyncExportStatus::cancelled : ending_;
      completion();
    });
  }
  void cancelExport() noexcept override {
    {
      const std::lock_guard lock(mutex_);
      cancelRequested_ = true;
      ++cancels;
    }
    wake_.notify_all();
  }
  float progress() const noexcept override { return progress_; }
  AsyncExportStatus status() const noexcept override { return status_; }
  std::exception_ptr error() const override { return failure_; }

  std::atomic<int> cancels{0};

 private:
  std::chrono::milliseconds runFor_;
  AsyncExportStatus ending_;
  std::exception_ptr failure_;
  std::atomic<float> progress_{0.25F};
  std::atomic<AsyncExportStatus> status_{AsyncExportStatus::unknown};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool cancelRequested_ = false;
  std::jthread worker_;
};

struct Reports {
  std::mutex mutex;
  std::vector<float> values;
  std::function<void(float)> callback() {
    return [this](float value) {
      const std::lock_guard lock(mutex);
      values.push_back(value);
    };
  }
};

TEST(AsyncExportSessionTest, ACompletedSessionReportsWhileRunningThenOneLast) {
  ScriptedSession session(400ms, AsyncExportStatus::completed);
  Reports reports;
  exportAsyncThrowing(session, reports.callback(), {});
  const std::size_t count = reports.values.size();
  // Rounds every 0.12 s over 0.4 s, then the final 1.0; nothing arrives after the return.
  EXPECT_GE(count, 3u);
  EXPECT_LE(count, 6u);
  EXPECT_EQ(reports.values.back(), 1.0F);
  EXPECT_EQ(reports.values.front(), 0.25F);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(reports.values.size(), count);
}

TEST(AsyncExportSessionTest, WithoutACallbackNothingIsReported) {
  ScriptedSession session(10ms, AsyncExportStatus::completed);
  EXPECT_NO_THROW(exportAsyncThrowing(session, {}, {}));
}

TEST(AsyncExportSessionTest, EndingsOtherThanCompletedBecomeErrors) {
  struct Case {
    const char* name;
    AsyncExportStatus ending;
    std::exception_ptr failure;
    const char* message;
  };
  const Case cases[] = {
      {"own error", AsyncExportStatus::failed, std::make_exception_ptr(std::runtime_error("disk on fire")),
       "disk on fire"},
      {"failed without error", AsyncExportStatus::failed, nullptr, "MP4 export failed."},
      {"cancelled by itself", AsyncExportStatus::cancelled, nullptr, "MP4 export cancelled."},
      {"unknown", AsyncExportStatus::unknown, nullptr, "MP4 export failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSession session(5ms, c.ending, c.failure);
    Reports reports;
    try {
      exportAsyncThrowing(session, reports.callback(), {});
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    for (const float value : reports.values) EXPECT_LT(value, 1.0F);
  }
}

TEST(AsyncExportSessionTest, StoppingTheCallerCancelsTheSessionAndThrowsCancelled) {
  ScriptedSession session(60s, AsyncExportStatus::completed);
  std::stop_source stop;
  std::jthread stopper([&stop] {
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  const auto start = std::chrono::steady_clock::now();
  try {
    exportAsyncThrowing(session, {}, stop.get_token());
    ADD_FAILURE() << "no error";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_EQ(session.cancels.load(), 1);
}

}  // namespace async_export_session_test
}  // namespace zividadaz
