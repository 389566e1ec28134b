#include "app/recorder/x11/X11WindowListWatch.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <cstdint>

#include "app/support/MainThread.h"

namespace zividadaz::app {

X11WindowListWatch::X11WindowListWatch(const std::optional<std::string>& displayName, QObject* parent)
    : QObject(parent) {
  assertMainThread("X11WindowListWatch");
  try {
    display_ = desktop::connectToDisplay(displayName);
    xcb_connection_t* connection = display_.connection.get();
    clientList_ = desktop::internAtom(connection, "_NET_CLIENT_LIST");
    const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, display_.screen->root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11WindowListWatch::drainEvents);
  } catch (const desktop::XcbError& error) {
    qWarning("X11WindowListWatch: %s", error.what());
    display_ = {};
  }
}

X11WindowListWatch::~X11WindowListWatch() = default;

void X11WindowListWatch::drainEvents() {
  xcb_connection_t* connection = display_.connection.get();
  bool changes = false;
  while (const desktop::XcbReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    switch (event->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY:
        changes = changes || reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == clientList_;
        break;
      // Moves and restacking (configure notifications) change no window's presence.
      case XCB_MAP_NOTIFY:
      case XCB_UNMAP_NOTIFY:
      case XCB_DESTROY_NOTIFY:
        changes = true;
        break;
      default:
        break;
    }
  }
  // A lost server leaves the socket readable for ever.
  if (xcb_connection_has_error(connection) != 0) notifier_->setEnabled(false);
  if (changes) emit changed();
}

}  // namespace zividadaz::app
