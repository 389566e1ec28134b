#include "engine/capture/stream/XcbAsyncBridge.h"

#include <thread>
#include <variant>

namespace zividadaz {

namespace {

constexpr const char* kContentOperation = "Loading shareable capture content";

// Runs `call` on a detached thread and hands its value or its error to `completion`. The thread
// holds everything `call` captured, so it may outlive a waiter that has given up.
template <class T, class Call>
void completeOnThreadOfItsOwn(OneShotCompletion<T> completion, Call call) {
  std::thread([completion = std::move(completion), call = std::move(call)] {
    try {
      if constexpr (std::is_same_v<T, std::monostate>) {
        call();
        completion.succeed(std::monostate());
      } else {
        completion.succeed(call());
      }
    } catch (...) {
      completion.fail(std::current_exception());
    }
  }).detach();
}

}  // namespace

desktop::XcbShareableContent XcbAsyncBridge::shareableContent(const std::optional<std::string>& displayName,
                                                              double timeoutSeconds, std::stop_token cancel) {
  // An X server that stops answering holds its client in the connection setup or a reply wait,
  // which nothing interrupts: only the waiter can stop waiting.
  return awaitResult<desktop::XcbShareableContent>(
      kContentOperation, timeoutSeconds,
      [&displayName](OneShotCompletion<desktop::XcbShareableContent> completion) {
        completeOnThreadOfItsOwn(std::move(completion),
                                 [displayName] { return desktop::queryShareableContent(displayName); });
      },
      std::move(cancel));
}

void XcbAsyncBridge::startCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel) {
  awaitCancellableResult<std::monostate>(
      [&stream, &cancel](OneShotCompletion<std::monostate> completion) {
        completeOnThreadOfItsOwn(std::move(completion), [stream, cancel] { stream->startCapture(cancel); });
      },
      cancel);
}

void XcbAsyncBridge::stopCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel) {
  awaitCancellableResult<std::monostate>(
      [&stream](OneShotCompletion<std::monostate> completion) {
        completeOnThreadOfItsOwn(std::move(completion), [stream] { stream->stopCapture(); });
      },
      std::move(cancel));
}

}  // namespace zividadaz
