#include "app/recorder/capture/RecordingRuntimeGuard.h"

#include <xcb/randr.h>

#include <QSocketNotifier>
#include <exception>
#include <utility>

namespace zividadaz::app {
namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kPrepareForSleep = QStringLiteral("PrepareForSleep");

}  // namespace

RecordingRuntimeGuard::RecordingRuntimeGuard(std::shared_ptr<ScreenCapturePermissionProviding> screenPermissionProvider,
                                             QDBusConnection systemBus, std::optional<std::string> displayName,
                                             std::chrono::milliseconds permissionPollInterval)
    : screenPermissionProvider_(std::move(screenPermissionProvider)),
      systemBus_(std::move(systemBus)),
      displayName_(std::move(displayName)),
      log_("ZividadazApp", "RecordingRuntimeGuard"),
      queries_(log_) {
  permissionPoll_.setSingleShot(true);
  permissionPoll_.setInterval(permissionPollInterval);
  QObject::connect(&permissionPoll_, &QTimer::timeout, this, &RecordingRuntimeGuard::askPermission);
}

RecordingRuntimeGuard::~RecordingRuntimeGuard() {
  stop();
  // No answer is queued to this object from here on.
  queries_.shutdown();
}

void RecordingRuntimeGuard::start(Handler handler) {
  stop();
  handler_ = std::move(handler);
  watchDisplay();
  watchingSleep_ = systemBus_.connect(kLogindService, kLogindPath, kLogindManager, kPrepareForSleep, this,
                                      SLOT(prepareForSleep(bool)));
  if (!watchingSleep_) log_.log("start.sleepNotices", "logind's PrepareForSleep cannot be watched on the system bus");
  permissionPoll_.start();
}

void RecordingRuntimeGuard::stop() {
  ++run_;
  if (watchingSleep_) {
    systemBus_.disconnect(kLogindService, kLogindPath, kLogindManager, kPrepareForSleep, this,
                          SLOT(prepareForSleep(bool)));
    watchingSleep_ = false;
  }
  if (displayNotifier_) {
    displayNotifier_->setEnabled(false);
    displayNotifier_.release()->deleteLater();
  }
  display_ = {};
  permissionPoll_.stop();
  handler_ = nullptr;
}

void RecordingRuntimeGuard::watchDisplay() {
  try {
    desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName_);
    xcb_connection_t* connection = display.connection.get();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr == nullptr || !randr->present) throw desktop::XcbError("RandR", "the extension is missing");
    desktop::checkedReply(connection, &xcb_randr_query_version_reply, xcb_randr_query_version(connection, 1, 5),
                          "xcb_randr_query_version");
    desktop::checkRequest(connection,
                          xcb_randr_select_input_checked(connection, display.screen->root,
                                                         XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE),
                          "xcb_randr_select_input");
    screenChangeEvent_ = static_cast<std::uint8_t>(randr->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY);
    display_ = std::move(display);
    displayNotifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(displayNotifier_.get(), &QSocketNotifier::activated, this,
                     &RecordingRuntimeGuard::readDisplayEvents);
  } catch (const std::exception& error) {
    log_.log("start.displayNotices", error);
  }
}

void RecordingRuntimeGuard::readDisplayEvents() {
  xcb_connection_t* connection = display_.connection.get();
  if (connection == nullptr) return;
  while (desktop::XcbReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    if ((event->response_type & 0x7f) == screenChangeEvent_) deliverLater(RecordingRuntimeEvent::displayConfigurationChanged);
  }
  if (xcb_connection_has_error(connection)) {
    log_.log("readDisplayEvents", "the X connection is broken");
    displayNotifier_->setEnabled(false);
  }
}

void RecordingRuntimeGuard::prepareForSleep(bool starting) {
  deliverLater(starting ? RecordingRuntimeEvent::systemWillSleep : RecordingRuntimeEvent::systemDidWake);
}

void RecordingRuntimeGuard::deliverLater(RecordingRuntimeEvent event) {
  QMetaObject::invokeMethod(
      this,
      [this, run = run_, event] {
        if (run == run_ && handler_) handler_(event);
      },
      Qt::QueuedConnection);
}

void RecordingRuntimeGuard::askPermission() {
  queries_.startThen(
      "permission-poll", [provider = screenPermissionProvider_](std::stop_token) { return provider->hasAccess(); },
      [this, run = run_](bool granted) {
        // Handed over only before the destructor shuts the queries down; the queued call is
        // dropped if the guard goes before it runs.
        QMetaObject::invokeMethod(
            this, [this, run, granted] { permissionAnswered(run, granted); }, Qt::QueuedConnection);
      });
}

void RecordingRuntimeGuard::permissionAnswered(std::uint64_t run, bool granted) {
  if (run != run_) return;
  if (granted) {
    permissionPoll_.start();
    return;
  }
  if (handler_) handler_(RecordingRuntimeEvent::screenPermissionRevoked);
}

}  // namespace zividadaz::app
