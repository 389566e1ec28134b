#pragma once

#include <QQmlEngine>
#include <QSettings>

#include <memory>

#include "app/design/accessibility/ButtonReturnKeys.h"
#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/desktop/DesktopMotionSetting.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/desktop/FolderChooser.h"
#include "app/shell/desktop/XSettingsWatch.h"
#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/quit/SessionEndSignals.h"
#include "app/shell/quit/ShellActivity.h"
#include "app/shell/root/RecorderRootState.h"
#include "app/shell/settings/SettingsWindowModel.h"

class QGuiApplication;

namespace zividadaz::app {

class TrayMenu;
class WindowManager;

// The running application's objects, built once over the process's Qt application in the order
// the entry needs them: the composition root (over the XDG folders of the environment), the
// settings window's collaborators, the quit rule (the desktop session's end and Qt's session
// manager ask it too, and an end of the event loop around it still writes unsaved edits), the QML
// engine, the windows and, where the desktop has one and `tray` allows
// it, the tray item. Making it opens the main window. The tray goes first at the end, then the
// windows. Main thread.
class ApplicationSession {
 public:
  enum class Tray { whenAvailable, none };

  explicit ApplicationSession(QGuiApplication& application, Tray tray = Tray::whenAvailable);
  ~ApplicationSession();
  ApplicationSession(const ApplicationSession&) = delete;
  ApplicationSession& operator=(const ApplicationSession&) = delete;

  // Names the process's application, picks the controls' style and leaves the application's end
  // to the tray or the main window's close rule: Qt would end it when the control strip closes
  // while the main window is hidden for a recording. Before the first QML is loaded.
  static void configure();

  // False when the main window could not be made.
  bool hasMainWindow() const;
  RecorderRootState& root() { return root_; }
  WindowManager& windows() { return *windows_; }

 private:
  RecorderRootState root_;
  // Return and Enter press the focused button in every window.
  ButtonReturnKeys returnKeys_;
  AppearanceController appearance_;
  // The X11 settings manager, read only on X11.
  std::unique_ptr<XSettingsWatch> xsettings_;
  std::unique_ptr<DesktopMotionSetting> motion_;
  FolderChooser folderChooser_;
  FileRevealer revealer_;
  SettingsWindowModel settings_;
  RecorderShellActivity activity_;
  QuitCoordinator quit_;
  SessionEndSignals sessionEnd_;
  QQmlEngine engine_;
  // The application's settings file, where the main window's maximised state is kept.
  QSettings windowState_;
  std::unique_ptr<WindowManager> windows_;
  // Last, so it goes first.
  std::unique_ptr<TrayMenu> tray_;
};

}  // namespace zividadaz::app
