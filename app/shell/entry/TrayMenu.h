#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>

#include "app/design/color/DynamicColor.h"
#include "app/shell/presenters/TrayMenuModel.h"

namespace zividadaz::app {

class RecorderAppModel;
class WindowManager;
struct RecorderCommands;

// The tray item: a thin adapter that draws `TrayMenuModel`'s rows into a menu and turns each
// entry into a model or window call. Rebuilt whenever what the rows read changes. A left click
// opens the menu as a right click does. The symbol is drawn light on a dark desktop and dark on a
// light one, so a panel of either kind shows it. Made only when the desktop has a tray. Main
// thread.
class TrayMenu : public QObject {
  Q_OBJECT

 public:
  // The desktop's colour scheme, which its panel follows; none when it states none.
  using SchemeProbe = std::function<std::optional<Appearance>()>;

  TrayMenu(RecorderAppModel& model, const RecorderCommands& commands, WindowManager& windows,
           SchemeProbe scheme = nullptr, QObject* parent = nullptr);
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
  // The colour the symbol is drawn in now.
  QColor symbolColour() const;

 private:
  void rebuild();
  void updateIcon();

  RecorderAppModel& model_;
  const RecorderCommands& commands_;
  WindowManager& windows_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  SchemeProbe scheme_;
  bool shownRecording_ = false;
};

}  // namespace zividadaz::app
