#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

#include "app/shell/TrayMenuModel.h"

namespace zividadaz::app {

class RecorderAppModel;
class WindowManager;
struct RecorderCommands;

// The tray item: a thin adapter that draws `TrayMenuModel`'s rows into a menu and turns each
// entry into a model or window call. Rebuilt whenever what the rows read changes. Made only when
// the desktop has a tray. Main thread.
class TrayMenu : public QObject {
  Q_OBJECT

 public:
  TrayMenu(RecorderAppModel& model, const RecorderCommands& commands, WindowManager& windows,
           QObject* parent = nullptr);
  ~TrayMenu() override;

  // Whether the desktop shows tray items now.
  static bool isAvailable();

  TrayMenuModel::State state() const;
  QMenu& menu() { return menu_; }
  QSystemTrayIcon& icon() { return icon_; }
  // Runs the row's action as a click on its entry would.
  void trigger(const TrayMenuModel::Row& row);

 private:
  void rebuild();

  RecorderAppModel& model_;
  const RecorderCommands& commands_;
  WindowManager& windows_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  bool shownRecording_ = false;
};

}  // namespace zividadaz::app
