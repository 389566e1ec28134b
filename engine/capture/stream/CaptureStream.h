#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

#include "engine/capture/model/CaptureDeliveryReport.h"
#include "engine/capture/model/CaptureSelection.h"
#include "engine/capture/writer/StreamOutputBridge.h"
#include "engine/capture/stream/XcbStreamConfiguration.h"

namespace zividadaz {

// The running screen stream of one recording: grabs pictures (and the system sound when
// configured) and hands them to its output bridge from threads of its own.
class CaptureStream {
 public:
  virtual ~CaptureStream() = default;

  // Begins grabbing; returns once the stream's threads run, throws when it cannot start, and ends
  // with `CancellationError` soon after `cancel` is requested. The first picture follows on the
  // grabber thread.
  virtual void startCapture(std::stop_token cancel) = 0;
  // Ends grabbing: when it returns or throws, every thread of the stream has been joined and no
  // callback runs or comes any more. Throws when the stream could not be ended cleanly (a failure
  // already reported through the failure handler is not thrown again). Any thread may call, also
  // while another call runs; a second call does nothing.
  virtual void stopCapture() = 0;
  // Stops handing samples to the bridge (pictures, then sound); the threads go on until stopped.
  virtual void removeOutputs() noexcept = 0;
  // Adds the stream's own counts (grabbed, missed, dropped pictures) to `report`; a stream that
  // counts nothing keeps this default.
  virtual void countDelivery(CaptureDeliveryReport& report) const noexcept { (void)report; }

 protected:
  CaptureStream() = default;
  CaptureStream(const CaptureStream&) = default;
  CaptureStream& operator=(const CaptureStream&) = default;
};

// Called once, from a stream thread, when a started stream ends on its own with an error.
using CaptureStreamFailureHandler = std::function<void(std::exception_ptr)>;

// Makes the stream for a resolved target; may throw when the display refuses it.
using CaptureStreamFactory = std::function<std::unique_ptr<CaptureStream>(
    const CaptureSelection&, const XcbStreamConfiguration&, std::shared_ptr<StreamOutputBridge>,
    CaptureStreamFailureHandler)>;

}  // namespace zividadaz
