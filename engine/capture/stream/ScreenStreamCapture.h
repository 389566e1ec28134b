#pragma once

#include <functional>
#include <stop_token>

#include "engine/capture/model/CaptureInterruption.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/ScreenCaptureResult.h"
#include "engine/support/threads/ObserverList.h"

namespace zividadaz {

// The screen-recording back end the capture coordinator drives. Calls block until they are done
// and are made one at a time (never two starts or two stops at once); the coordinator runs them
// on a worker and requests `cancel` when its time-out wins, after which the call ends as soon as
// it can with `CancellationError`.
class ScreenStreamCapture {
 public:
  virtual ~ScreenStreamCapture() = default;

  // Begins one recording; returns once it is running.
  virtual void start(const CaptureOptions& options, std::stop_token cancel) = 0;
  // Ends the running recording and hands back its files and times.
  virtual ScreenCaptureResult stop(std::stop_token cancel) = 0;
  // Abandons a running or half-started recording after a failure or time-out. Never throws; a
  // back end with nothing to clean up keeps this default, which returns at once.
  virtual void cancelRecording() noexcept {}
  // Tells `callback` when the running recording cannot go on (its source died, its files cannot be
  // written): at most once per recording, on a thread of the capture's own, and never during a
  // stop or a cancel. A back end that cannot fail that way keeps this default, which tells nothing.
  [[nodiscard]] virtual Subscription subscribeInterruption(std::function<void(const CaptureInterruption&)> callback) {
    (void)callback;
    return {};
  }

 protected:
  ScreenStreamCapture() = default;
  ScreenStreamCapture(const ScreenStreamCapture&) = default;
  ScreenStreamCapture& operator=(const ScreenStreamCapture&) = default;
};

}  // namespace zividadaz
