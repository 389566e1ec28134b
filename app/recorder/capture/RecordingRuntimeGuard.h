#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/recorder/capture/RecordingRuntimeGuarding.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/BlockingCallRunner.h"

class QSocketNotifier;

namespace zividadaz::app {

// Watches a running recording's surroundings on the main thread: RandR screen changes of the X
// display (`displayConfigurationChanged`, one per notice), logind's PrepareForSleep signal on the
// given system bus (true: `systemWillSleep`, false: `systemDidWake`) and, once a second, the
// screen permission (asked on a worker thread, since an answer may take seconds): the first
// refusal is reported as `screenPermissionRevoked` and ends the polling until the next `start`.
// Notices reach the handler in a later turn of the main thread's event loop and only while the run
// that saw them is still the current one, so nothing arrives after `stop` or from an earlier run.
// When the display or the bus cannot be reached, that source stays silent (one line on standard
// error). Main thread only; the destructor waits for a permission query under way within
// `BlockingCallRunner`'s shutdown bound, then logs it and leaves it behind, its answer dropped.
class RecordingRuntimeGuard final : public QObject, public RecordingRuntimeGuarding {
  Q_OBJECT

 public:
  // `displayName`: nullopt watches the display $DISPLAY names.
  RecordingRuntimeGuard(std::shared_ptr<ScreenCapturePermissionProviding> screenPermissionProvider,
                        QDBusConnection systemBus, std::optional<std::string> displayName = std::nullopt,
                        std::chrono::milliseconds permissionPollInterval = std::chrono::seconds(1));
  RecordingRuntimeGuard(const RecordingRuntimeGuard&) = delete;
  RecordingRuntimeGuard& operator=(const RecordingRuntimeGuard&) = delete;
  ~RecordingRuntimeGuard() override;

  void start(Handler handler) override;
  void stop() override;

 private slots:
  void prepareForSleep(bool starting);

 private:
  void watchDisplay();
  void readDisplayEvents();
  void askPermission();
  void permissionAnswered(std::uint64_t run, bool granted);
  // Hands `event` to the handler in a later turn, unless the run has ended by then.
  void deliverLater(RecordingRuntimeEvent event);

  std::shared_ptr<ScreenCapturePermissionProviding> screenPermissionProvider_;
  QDBusConnection systemBus_;
  std::optional<std::string> displayName_;
  Handler handler_;
  std::uint64_t run_ = 0;
  bool watchingSleep_ = false;

  QTimer permissionPoll_;
  desktop::XcbDisplayConnection display_;
  std::uint8_t screenChangeEvent_ = 0;
  std::unique_ptr<QSocketNotifier> displayNotifier_;
  RecoverableFailureLog log_;
  // Queries still running, also those of ended runs. Last: their answers reach this object and
  // end before any other member goes.
  BlockingCallRunner queries_;
};

}  // namespace zividadaz::app
