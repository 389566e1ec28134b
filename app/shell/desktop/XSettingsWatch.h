#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/XcbHandles.h"

class QSocketNotifier;

namespace zividadaz::app {

// The X11 settings manager's block of desktop settings (see `XSettingsBlock`), read over a
// connection of its own and watched: `changed()` follows each new block the manager publishes,
// and a manager that starts or goes away. Without an X server it reads nothing and never changes.
// Main thread.
class XSettingsWatch : public QObject {
  Q_OBJECT

 public:
  explicit XSettingsWatch(const std::optional<std::string>& displayName = std::nullopt, QObject* parent = nullptr);
  ~XSettingsWatch() override;

  // The manager's block now; none without a manager.
  std::optional<std::vector<std::uint8_t>> block() const;

 signals:
  void changed();

 private:
  // Finds the manager and asks to hear of its block's changes and of its end.
  void watchOwner();
  void drainEvents();

  desktop::XcbDisplayConnection display_;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  xcb_atom_t settings_ = XCB_ATOM_NONE;
  xcb_atom_t manager_ = XCB_ATOM_NONE;
  xcb_window_t owner_ = XCB_WINDOW_NONE;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zividadaz::app
