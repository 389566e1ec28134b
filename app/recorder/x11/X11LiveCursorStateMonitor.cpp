#include "app/recorder/x11/X11LiveCursorStateMonitor.h"

#include <xcb/xfixes.h>

#include <QTimer>
#include <exception>
#include <utility>

#include "app/recorder/x11/X11CursorAppearance.h"
#include "app/recorder/x11/X11GlobalPoint.h"
#include "engine/support/values/WallClock.h"

namespace zividadaz::app {
namespace {

// Distinct cursors a run keeps encoded; themes have a few dozen shapes.
constexpr std::size_t kMaxCachedAppearances = 64;

}  // namespace

X11LiveCursorStateMonitor::X11LiveCursorStateMonitor(std::chrono::nanoseconds pollInterval,
                                                     std::optional<std::string> displayName)
    : pollInterval_(pollInterval),
      displayName_(std::move(displayName)),
      pollTimer_(std::make_unique<QTimer>()),
      log_("ZividadazApp", "X11LiveCursorStateMonitor") {
  pollTimer_->setSingleShot(true);
  // The timer outlives every run, so a handler may stop the monitor from within a poll.
  QObject::connect(pollTimer_.get(), &QTimer::timeout, pollTimer_.get(), [this] {
    emitCurrentState(false);
    if (handler_) schedulePoll();
  });
}

X11LiveCursorStateMonitor::~X11LiveCursorStateMonitor() { stop(); }

void X11LiveCursorStateMonitor::start(Handler handler) {
  stop();
  handler_ = std::move(handler);
  connect();
  emitCurrentState(true);
  if (handler_) schedulePoll();
}

void X11LiveCursorStateMonitor::stop() {
  pollTimer_->stop();
  handler_ = nullptr;
  lastSignature_.reset();
  display_ = {};
  shownSerial_.reset();
  appearances_.clear();
}

void X11LiveCursorStateMonitor::sampleNow() { emitCurrentState(false); }

void X11LiveCursorStateMonitor::schedulePoll() {
  pollTimer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(pollInterval_));
}

void X11LiveCursorStateMonitor::connect() {
  try {
    desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName_);
    xcb_connection_t* connection = display.connection.get();
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present) throw desktop::XcbError("XFixes", "the extension is missing");
    desktop::checkedReply(connection, &xcb_xfixes_query_version_reply, xcb_xfixes_query_version(connection, 4, 0),
                          "xcb_xfixes_query_version");
    desktop::checkRequest(connection,
                          xcb_xfixes_select_cursor_input_checked(connection, display.screen->root,
                                                                 XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR),
                          "xcb_xfixes_select_cursor_input");
    primaryDisplayHeight_ = primaryDisplayHeight(connection, *display.screen);
    cursorNotifyEvent_ = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_CURSOR_NOTIFY);
    display_ = std::move(display);
  } catch (const std::exception& error) {
    log_.log("start.connect", error);
  }
}

void X11LiveCursorStateMonitor::emitCurrentState(bool force) {
  if (!handler_) return;
  std::optional<LiveCursorStateSample> sample = currentSample();
  if (!sample) return;
  LiveCursorSignature signature = LiveCursorSignature::of(*sample);
  if (!force && lastSignature_ == signature) return;
  lastSignature_ = std::move(signature);
  handler_(*sample);
}

void X11LiveCursorStateMonitor::drainEvents() {
  xcb_connection_t* connection = display_.connection.get();
  while (desktop::XcbReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    if ((event->response_type & 0x7f) != cursorNotifyEvent_) continue;
    const auto* notify = reinterpret_cast<const xcb_xfixes_cursor_notify_event_t*>(event.get());
    shownSerial_ = notify->cursor_serial;
  }
}

const CursorAppearance* X11LiveCursorStateMonitor::currentAppearance() {
  if (shownSerial_) {
    const auto cached = appearances_.find(*shownSerial_);
    if (cached != appearances_.end()) return &cached->second;
  }
  xcb_connection_t* connection = display_.connection.get();
  const desktop::XcbReplyPtr<xcb_xfixes_get_cursor_image_reply_t> reply(
      xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr));
  if (!reply) return nullptr;
  // A notice of a later change may already wait behind this reply; it names its own serial.
  shownSerial_ = reply->cursor_serial;
  const X11CursorImage image{reply->width, reply->height, reply->xhot, reply->yhot,
                             {xcb_xfixes_get_cursor_image_cursor_image(reply.get()),
                              static_cast<std::size_t>(xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()))}};
  std::optional<CursorAppearance> appearance = cursorAppearanceOf(image);
  if (!appearance) return nullptr;
  if (appearances_.size() >= kMaxCachedAppearances) appearances_.clear();
  return &appearances_.insert_or_assign(reply->cursor_serial, std::move(*appearance)).first->second;
}

std::optional<LiveCursorStateSample> X11LiveCursorStateMonitor::currentSample() {
  xcb_connection_t* connection = display_.connection.get();
  if (connection == nullptr || xcb_connection_has_error(connection)) return std::nullopt;
  const desktop::XcbReplyPtr<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, display_.screen->root), nullptr));
  if (!pointer) return std::nullopt;
  // Cursor notices sent before the pointer's answer have been read with it.
  drainEvents();
  const CursorAppearance* appearance = currentAppearance();
  if (appearance == nullptr) return std::nullopt;
  LiveCursorStateSample sample;
  sample.location = globalPointFromRoot(pointer->root_x, pointer->root_y, primaryDisplayHeight_);
  sample.visible = true;
  sample.appearance = *appearance;
  sample.timestamp = currentWallClockSeconds();
  return sample;
}

}  // namespace zividadaz::app
