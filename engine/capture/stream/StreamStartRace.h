#pragma once

#include <functional>
#include <stop_token>

#include "engine/capture/writer/StreamOutputBridge.h"

namespace zividadaz {

// Waits until a new stream runs: its start call confirming and its first screen sample arriving
// both count, whichever comes first. Returns when one confirmed; throws the error of a start
// call that failed or of a stream that ended before its first sample, unchanged; throws
// `CancellationError` when `cancel` is requested first. The race has no time-out of its own.
//
// `startCapture` blocks until the stream has started, throwing its failure, and ends with
// `CancellationError` soon after its stop token is requested. Both contestants run on threads
// of their own; the loser is cancelled and joined before this returns or throws.
void awaitStreamStart(const std::function<void(std::stop_token)>& startCapture,
                      FirstScreenSampleSignal& firstScreenSampleSignal, std::stop_token cancel);

}  // namespace zividadaz
