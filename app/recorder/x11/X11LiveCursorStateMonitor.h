#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/recorder/x11/LiveCursorSignature.h"
#include "app/recorder/capture/LiveCursorStateMonitoring.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/support/errors/RecoverableFailure.h"

class QTimer;

namespace zividadaz::app {

// Samples the X11 pointer and cursor on the main thread: every poll asks the pointer's position
// (QueryPointer); the cursor image is fetched (XFixes GetCursorImage), encoded as PNG and hashed
// only when XFixes reports a cursor serial not seen before. A sample goes to the handler when its
// appearance or its position (to a tenth of a point) differs from the last one handed on; the
// first sample of a run is handed on before `start` returns. Each run has a connection of its own,
// opened by `start`; when the display cannot be reached the run samples nothing (one line on
// standard error). Main thread only; the poll is a timer of the main thread's event loop.
class X11LiveCursorStateMonitor final : public LiveCursorStateMonitoring {
 public:
  // `pollInterval`: the pause between two polls (the application's is 100 ms).
  // `displayName`: nullopt samples the display $DISPLAY names.
  explicit X11LiveCursorStateMonitor(std::chrono::nanoseconds pollInterval = std::chrono::milliseconds(100),
                                     std::optional<std::string> displayName = std::nullopt);
  X11LiveCursorStateMonitor(const X11LiveCursorStateMonitor&) = delete;
  X11LiveCursorStateMonitor& operator=(const X11LiveCursorStateMonitor&) = delete;
  ~X11LiveCursorStateMonitor() override;

  void start(Handler handler) override;
  void stop() override;
  void sampleNow() override;

 private:
  void connect();
  void emitCurrentState(bool force);
  std::optional<LiveCursorStateSample> currentSample();
  // The appearance of the cursor shown now, from the cache while its serial is known.
  const CursorAppearance* currentAppearance();
  void drainEvents();
  void schedulePoll();

  std::chrono::nanoseconds pollInterval_;
  std::optional<std::string> displayName_;
  Handler handler_;
  std::optional<LiveCursorSignature> lastSignature_;
  std::unique_ptr<QTimer> pollTimer_;

  // The current run's connection; empty while stopped or when the display could not be reached.
  desktop::XcbDisplayConnection display_;
  double primaryDisplayHeight_ = 0;
  std::uint8_t cursorNotifyEvent_ = 0;
  // The serial XFixes last reported for the shown cursor; nullopt until one is known.
  std::optional<std::uint32_t> shownSerial_;
  // Appearances by cursor serial (serials are never reused), so a cursor shown again is not
  // encoded again; bounded.
  std::map<std::uint32_t, CursorAppearance> appearances_;
  RecoverableFailureLog log_;
};

}  // namespace zividadaz::app
