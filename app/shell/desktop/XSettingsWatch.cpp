#include "app/shell/desktop/XSettingsWatch.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <string>

#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

// The number of `screen` among the display's screens, which names its settings selection.
int screenNumber(xcb_connection_t* connection, const xcb_screen_t* screen) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int index = 0; screens.rem > 0; ++index, xcb_screen_next(&screens)) {
    if (screens.data == screen) return index;
  }
  return 0;
}

}  // namespace

XSettingsWatch::XSettingsWatch(const std::optional<std::string>& displayName, QObject* parent) : QObject(parent) {
  assertMainThread("XSettingsWatch");
  try {
    display_ = desktop::connectToDisplay(displayName);
    xcb_connection_t* connection = display_.connection.get();
    const std::string selectionName = "_XSETTINGS_S" + std::to_string(screenNumber(connection, display_.screen));
    selection_ = desktop::internAtom(connection, selectionName.c_str());
    settings_ = desktop::internAtom(connection, "_XSETTINGS_SETTINGS");
    manager_ = desktop::internAtom(connection, "MANAGER");
    // A manager that starts announces itself on the root window.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, display_.screen->root, XCB_CW_EVENT_MASK, &rootEvents);
    watchOwner();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XSettingsWatch::drainEvents);
  } catch (const desktop::XcbError& error) {
    qWarning("XSettingsWatch: %s", error.what());
    display_ = {};
  }
}

XSettingsWatch::~XSettingsWatch() = default;

void XSettingsWatch::watchOwner() {
  xcb_connection_t* connection = display_.connection.get();
  const auto reply = desktop::checkedReply(connection, &xcb_get_selection_owner_reply,
                                           xcb_get_selection_owner(connection, selection_), "xcb_get_selection_owner");
  owner_ = reply->owner;
  if (owner_ != XCB_WINDOW_NONE) {
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, owner_, XCB_CW_EVENT_MASK, &events);
  }
  xcb_flush(connection);
}

std::optional<std::vector<std::uint8_t>> XSettingsWatch::block() const {
  if (!display_.connection || owner_ == XCB_WINDOW_NONE) return std::nullopt;
  xcb_connection_t* connection = display_.connection.get();
  // A block is a few kilobytes; 64 KiB (in four-byte units) reads any a manager writes.
  xcb_generic_error_t* error = nullptr;
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, owner_, settings_, settings_, 0, 16384), &error));
  const desktop::XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  // The manager may have gone between its announcement and this read.
  if (!reply || ownedError || reply->format != 8) return std::nullopt;
  const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint8_t>(bytes, bytes + xcb_get_property_value_length(reply.get()));
}

void XSettingsWatch::drainEvents() {
  xcb_connection_t* connection = display_.connection.get();
  bool changes = false;
  while (const desktop::XcbReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    switch (event->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        changes = changes || (notify->window == owner_ && notify->atom == settings_);
        break;
      }
      case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == owner_) {
          watchOwner();
          changes = true;
        }
        break;
      case XCB_CLIENT_MESSAGE: {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (message->type == manager_ && message->data.data32[1] == selection_) {
          watchOwner();
          changes = true;
        }
        break;
      }
      default:
        break;
    }
  }
  if (changes) emit changed();
}

}  // namespace zividadaz::app
