#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class QQmlEngine;
class QSettings;

namespace zividadaz::app {

class EditorTabHost;
class FileRevealing;
class FolderChoosing;
class QuitCoordinator;
class RecorderRootState;
class RecorderRootViewModel;
class ShellClock;
class SettingsWindowModel;
class X11WindowListWatch;

// Opens the application's two windows by their identifiers, each at most once: "main-window"
// ("Zividadaz", 1080 x 720) and "settings-window" ("Settings", 520 x 620, at least 460 x 360).
// Opening an open window brings it forward. Owns the windows, the app-wide shortcuts (Ctrl+,
// opens the settings; Ctrl+Q quits, Ctrl+W closes, Ctrl+H hides, Ctrl+M minimises) and the main
// window's close rule. Main thread.
class WindowManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application creates the one window manager.")

 public:
  static constexpr auto kMainWindowID = "main-window";
  static constexpr auto kSettingsWindowID = "settings-window";

  // Where the main window's maximised state is kept across runs (under kMainWindowMaximizedKey).
  static constexpr auto kMainWindowMaximizedKey = "zividadaz.mainWindow.maximized";

  // `hasTray` tells whether a tray item keeps the application reachable without windows. With
  // `keptState`, the main window opens maximised when it was maximised the last time it was on
  // screen, in this run or an earlier one.
  WindowManager(QQmlEngine& engine, RecorderRootState& root, QuitCoordinator& quit, SettingsWindowModel& settings,
                std::function<bool()> hasTray, QSettings* keptState = nullptr, QObject* parent = nullptr);
  ~WindowManager() override;

  // An unknown identifier is logged and opens nothing.
  Q_INVOKABLE void openWindow(const QString& id);
  Q_INVOKABLE void quit();
  Q_INVOKABLE void closeFocusedWindow();
  // X11 has no application-wide hiding: every window is minimised, so none is lost.
  Q_INVOKABLE void hideApplication();
  Q_INVOKABLE void minimizeFocusedWindow();

  QQuickWindow* mainWindow() const { return mainWindow_; }
  QQuickWindow* settingsWindow() const { return settingsWindow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QQuickWindow* createWindow(const QUrl& url, const QVariantMap& properties);
  void openMainWindow();
  void openSettingsWindow();
  void present(QQuickWindow& window);
  void keepMainWindowState();

  QQmlEngine& engine_;
  RecorderRootState& root_;
  QuitCoordinator& quit_;
  SettingsWindowModel& settings_;
  std::function<bool()> hasTray_;
  QSettings* keptState_;
  std::unique_ptr<ShellClock> clock_;
  std::unique_ptr<FileRevealing> revealer_;
  std::unique_ptr<FolderChoosing> projectChooser_;
  std::unique_ptr<EditorTabHost> editorTab_;
  // The desktop's windows, watched on X11 only; the main window's launcher follows them.
  std::unique_ptr<X11WindowListWatch> windowList_;
  std::unique_ptr<RecorderRootViewModel> mainViewModel_;
  QPointer<QQuickWindow> mainWindow_;
  QPointer<QQuickWindow> settingsWindow_;
  std::unique_ptr<QObject> shortcuts_;
};

}  // namespace zividadaz::app
