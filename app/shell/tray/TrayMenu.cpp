#include "app/shell/tray/TrayMenu.h"

#include <QAction>
#include <QCursor>

#include "app/design/color/DialogPalette.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/RecorderCommands.h"
#include "app/shell/tray/TrayIconEngine.h"
#include "app/shell/windows/WindowManager.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

TrayMenu::TrayMenu(RecorderAppModel& model, const RecorderCommands& commands, WindowManager& windows,
                   QObject* parent)
    : QObject(parent), model_(model), commands_(commands), windows_(windows) {
  assertMainThread("TrayMenu");
  for (const auto signal :
       {&RecorderAppModel::isRecordingChanged, &RecorderAppModel::isBusyChanged,
        &RecorderAppModel::availableSourcesChanged, &RecorderAppModel::selectedSourceIDChanged,
        &RecorderAppModel::selectedCaptureModeChanged, &RecorderAppModel::selectedAreaSelectionChanged,
        &RecorderAppModel::recordingLauncherPresetsChanged, &RecorderAppModel::recentLaunchTargetsChanged}) {
    connect(&model_, signal, this, &TrayMenu::rebuild);
  }
  paintInAppColours();
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this, &TrayMenu::paintInAppColours);
  icon_.setToolTip(QStringLiteral("Zividadaz"));
  icon_.setContextMenu(&menu_);
  connect(&icon_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { iconActivated(reason, QCursor::pos()); });
  shownRecording_ = model_.isRecording();
  updateIcon();
  rebuild();
  icon_.show();
}

TrayMenu::~TrayMenu() { icon_.hide(); }

bool TrayMenu::isAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

TrayMenuModel::State TrayMenu::state() const {
  return {.isRecording = model_.isRecording(),
          .isBusy = model_.isBusy(),
          .hasArmedCaptureSource = model_.armedCaptureSource().has_value(),
          .presets = model_.recordingLauncherPresets(),
          .recentTargets = model_.recentLaunchTargets()};
}

void TrayMenu::trigger(const TrayMenuModel::Row& row) {
  using Action = TrayMenuModel::Action;
  const QString id = QString::fromStdString(row.id);
  switch (row.action) {
    case Action::stopRecording:
      if (commands_.stopRecording) commands_.stopRecording(model_);
      break;
    case Action::openMainWindow:
      windows_.openWindow(QString::fromLatin1(WindowManager::kMainWindowID));
      break;
    case Action::quickCapture:
      if (commands_.armQuickCapture) commands_.armQuickCapture(model_);
      break;
    case Action::launchPreset:
      model_.applyLauncherPreset(id);
      if (commands_.armQuickCapture) commands_.armQuickCapture(model_);
      break;
    case Action::applyRecentTarget:
      model_.applyRecentLauncherTarget(id);
      windows_.openWindow(QString::fromLatin1(WindowManager::kMainWindowID));
      break;
    case Action::openSettings:
      windows_.openWindow(QString::fromLatin1(WindowManager::kSettingsWindowID));
      break;
    case Action::quit:
      windows_.quit();
      break;
    case Action::none:
      break;
  }
}

void TrayMenu::iconActivated(QSystemTrayIcon::ActivationReason reason, const QPoint& where) {
  // A right click opens the context menu by itself (Context); a double click follows a Trigger.
  if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick) menu_.popup(where);
}

void TrayMenu::updateIcon() { icon_.setIcon(TrayIconEngine::icon(shownRecording_)); }

// The widget style draws the menu in its own light colours whatever the appearance: it takes the
// application's, as the dialogs Qt draws for it do.
void TrayMenu::paintInAppColours() { menu_.setPalette(dialogPalette(RivudadiRudozi::shared())); }

void TrayMenu::rebuild() {
  if (model_.isRecording() != shownRecording_) {
    shownRecording_ = model_.isRecording();
    updateIcon();
  }
  menu_.clear();
  for (const TrayMenuModel::Row& row : TrayMenuModel::rows(state())) {
    if (row.isDivider) {
      menu_.addSeparator();
      continue;
    }
    QAction* action = menu_.addAction(QString::fromStdString(row.text));
    action->setEnabled(row.enabled);
    // Queued: the menu is rebuilt (and this action deleted) by what the entry's call publishes.
    connect(action, &QAction::triggered, this, [this, row] { trigger(row); }, Qt::QueuedConnection);
  }
}

}  // namespace zividadaz::app
