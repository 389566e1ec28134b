#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include "app/shell/presenters/TrayMenuModel.h"

namespace zividadaz::app {

class RecorderAppModel;
class WindowManager;
struct RecorderCommands;

// The tray item: a thin adapter that draws `TrayMenuModel`'s rows into a menu and turns each
// entry into a model or window call. Rebuilt whenever what the rows read changes. A left click
// opens the menu as a right click does. The menu is drawn in the application's colours of the
// appearance shown, and again whenever it changes. The icon is `TrayIconEngine`'s, which shows on a
// panel of either kind. Made only when the desktop has a tray. Main thread.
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
  // What a click on the icon does: a left click (or a middle one) opens the menu at `where`.
  void iconActivated(QSystemTrayIcon::ActivationReason reason, const QPoint& where);

 private:
  void rebuild();
  void updateIcon();
  void paintInAppColours();

  RecorderAppModel& model_;
  const RecorderCommands& commands_;
  WindowManager& windows_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  bool shownRecording_ = false;
};

}  // namespace zividadaz::app
