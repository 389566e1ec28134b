#include "engine/capture/stream/XcbAsyncBridge.h"

#include <variant>

namespace zividadaz {

namespace {

constexpr const char* kContentOperation = "Loading shareable capture content";

}  // namespace

XcbAsyncBridge::XcbAsyncBridge() : calls_(kitFailureLog("XcbAsyncBridge")) {}

desktop::XcbShareableContent XcbAsyncBridge::shareableContent(const std::optional<std::string>& displayName,
                                                              double timeoutSeconds, std::stop_token cancel) {
  // An X server that stops answering holds its client in the connection setup or a reply wait,
  // which nothing interrupts: only the waiter can stop waiting.
  return awaitResult<desktop::XcbShareableContent>(
      kContentOperation, timeoutSeconds,
      [this, &displayName](OneShotCompletion<desktop::XcbShareableContent> completion) {
        calls_.start(
            "xcb-content", [displayName](std::stop_token) { return desktop::queryShareableContent(displayName); },
            std::move(completion));
      },
      std::move(cancel));
}

void XcbAsyncBridge::startCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel) {
  awaitCancellableResult<std::monostate>(
      [this, &stream, &cancel](OneShotCompletion<std::monostate> completion) {
        calls_.start(
            "stream-start",
            [stream, cancel](std::stop_token shutdown) {
              // The start hears its caller's cancellation and the bridge's end alike.
              std::stop_source either;
              const std::stop_callback onCancel(cancel, [&either] { either.request_stop(); });
              const std::stop_callback onShutdown(shutdown, [&either] { either.request_stop(); });
              stream->startCapture(either.get_token());
            },
            std::move(completion));
      },
      cancel);
}

void XcbAsyncBridge::stopCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel) {
  awaitCancellableResult<std::monostate>(
      [this, &stream](OneShotCompletion<std::monostate> completion) {
        calls_.start("stream-stop", [stream](std::stop_token) { stream->stopCapture(); }, std::move(completion));
      },
      std::move(cancel));
}

}  // namespace zividadaz
