#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/recorder/windows/AreaCaptureSelecting.h"
#include "app/recorder/capture/CaptureSourceCataloging.h"
#include "app/recorder/capture/LiveCursorStateMonitoring.h"
#include "app/recorder/capture/LiveInputEventMonitoring.h"
#include "app/recorder/model/RecorderScheduler.h"
#include "app/recorder/capture/RecordingRuntimeGuarding.h"
#include "app/recorder/windows/RecordingWorkspaceControlling.h"
#include "app/recorder/windows/TeleprompterControlling.h"

namespace zividadaz::testing {

// Answers each `loadSources` with the next scripted outcome (a list or an error to throw); the
// last one repeats. Counts the calls.
class ScriptedCaptureSourceCatalog final : public app::CaptureSourceCataloging {
 public:
  struct Outcome {
    std::vector<app::CaptureSourceOption> sources;
    std::exception_ptr error;
  };

  explicit ScriptedCaptureSourceCatalog(std::vector<Outcome> outcomes = {Outcome{}}) : outcomes_(std::move(outcomes)) {}

  std::vector<app::CaptureSourceOption> loadSources() override {
    const Outcome& outcome = outcomes_[std::min(calls, outcomes_.size() - 1)];
    ++calls;
    if (outcome.error) std::rethrow_exception(outcome.error);
    return outcome.sources;
  }

  // Every later load answers `outcome` (the desktop changed).
  void answerFromNowOn(Outcome outcome) { outcomes_ = {std::move(outcome)}; calls = 0; }

  std::size_t calls = 0;

 private:
  std::vector<Outcome> outcomes_;
};

// A monitor or guard that records its starts and stops and hands whatever the test emits to the
// current handler, as the real ones do: only while started.
template <class Interface, class Value>
class FakeHandlerSource : public Interface {
 public:
  using Handler = typename Interface::Handler;

  void start(Handler handler) override {
    stop();
    ++starts;
    handler_ = std::move(handler);
    lastHandler_ = handler_;
  }
  void stop() override {
    ++stops;
    handler_ = nullptr;
  }
  bool isRunning() const { return static_cast<bool>(handler_); }
  // Delivers `value` to the handler of the current run; nothing while stopped.
  void emitValue(const Value& value) {
    if (handler_) handler_(value);
  }
  // Delivers `value` to the handler of the last run even after `stop`, as an event already on its
  // way when the source stopped would arrive.
  void emitLate(const Value& value) {
    if (lastHandler_) lastHandler_(value);
  }

  int starts = 0;
  int stops = 0;

 private:
  Handler handler_;
  Handler lastHandler_;
};

class FakeLiveCursorStateMonitor final
    : public FakeHandlerSource<app::LiveCursorStateMonitoring, app::LiveCursorStateSample> {
 public:
  void sampleNow() override { ++immediateSamples; }
  int immediateSamples = 0;
};

class FakeLiveInputEventMonitor final
    : public FakeHandlerSource<app::LiveInputEventMonitoring, app::LiveInputEventSample> {};

class FakeRecordingRuntimeGuard final
    : public FakeHandlerSource<app::RecordingRuntimeGuarding, app::RecordingRuntimeEvent> {};

// Records every call by name ("prepareForCapture:<source id>", "recordingDidStart:<id>",
// "recordingWillStop", "restoreMainWorkspace").
class FakeRecordingWorkspaceController final : public app::RecordingWorkspaceControlling {
 public:
  void prepareForCapture(const app::CaptureSourceOption& source) override {
    calls.push_back("prepareForCapture:" + source.id);
  }
  void recordingDidStart(const app::CaptureSourceOption& source) override {
    calls.push_back("recordingDidStart:" + source.id);
  }
  void recordingWillStop() override { calls.push_back("recordingWillStop"); }
  void restoreMainWorkspace() override { calls.push_back("restoreMainWorkspace"); }

  std::vector<std::string> calls;
};

// Records every call ("present:<notes>", "update:<notes>", "dismiss").
class FakeTeleprompterController final : public app::TeleprompterControlling {
 public:
  void present(const std::string& notes) override { calls.push_back("present:" + notes); }
  void update(const std::string& notes) override { calls.push_back("update:" + notes); }
  void dismiss() override { calls.push_back("dismiss"); }

  std::vector<std::string> calls;
};

// Keeps the pending completion so the test decides when and with what the overlay ends.
class FakeAreaCaptureSelector final : public app::AreaCaptureSelecting {
 public:
  void attachMainWindow(QWindow* window) override { attachedWindow = window; }
  void selectArea(const app::CaptureSourceOption& display, Completion done) override {
    if (pending) pending(std::nullopt);
    requestedDisplays.push_back(display.id);
    pending = std::move(done);
  }
  void finish(std::optional<app::RecordingLauncherAreaSelection> selection) {
    Completion done = std::move(pending);
    pending = nullptr;
    if (done) done(std::move(selection));
  }

  QWindow* attachedWindow = nullptr;
  std::vector<std::string> requestedDisplays;
  Completion pending;
};

// A scheduler on a clock the test advances: due callbacks run in time order (equal times in
// scheduling order) inside `advance`, on the calling thread.
class FakeRecorderScheduler final : public app::RecorderScheduler {
 public:
  app::ScheduledWait schedule(std::chrono::nanoseconds delay, std::function<void()> callback) override {
    auto cancelled = std::make_shared<bool>(false);
    waits_.emplace(std::make_pair(now_ + std::max(delay, std::chrono::nanoseconds{0}), sequence_++),
                   Wait{cancelled, std::move(callback)});
    return app::ScheduledWait(cancelled);
  }

  void advance(std::chrono::nanoseconds duration) {
    const std::chrono::nanoseconds end = now_ + duration;
    while (!waits_.empty() && waits_.begin()->first.first <= end) {
      auto node = waits_.extract(waits_.begin());
      now_ = node.key().first;
      if (!*node.mapped().cancelled) node.mapped().callback();
    }
    now_ = end;
  }

  // Waits neither run nor cancelled.
  std::size_t pendingCount() const {
    std::size_t count = 0;
    for (const auto& [key, wait] : waits_) count += *wait.cancelled ? 0 : 1;
    return count;
  }

 private:
  struct Wait {
    std::shared_ptr<bool> cancelled;
    std::function<void()> callback;
  };

  std::chrono::nanoseconds now_{0};
  std::uint64_t sequence_ = 0;
  std::map<std::pair<std::chrono::nanoseconds, std::uint64_t>, Wait> waits_;
};

}  // namespace zividadaz::testing
