#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "engine/desktop/XcbHandles.h"

class QSocketNotifier;

namespace zividadaz::app {

// Tells when the desktop's windows change, over a connection of its own: the window manager's
// list of its clients (`_NET_CLIENT_LIST` on the root window) and top-level windows mapped,
// unmapped or destroyed (a desktop without a manager keeps no list). One `changed()` per burst of
// events the server sends together. Without an X server it never changes. Main thread.
class X11WindowListWatch : public QObject {
  Q_OBJECT

 public:
  explicit X11WindowListWatch(const std::optional<std::string>& displayName = std::nullopt,
                              QObject* parent = nullptr);
  ~X11WindowListWatch() override;

 signals:
  void changed();

 private:
  void drainEvents();

  desktop::XcbDisplayConnection display_;
  xcb_atom_t clientList_ = XCB_ATOM_NONE;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zividadaz::app
