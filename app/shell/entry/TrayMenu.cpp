#include "app/shell/entry/TrayMenu.h"

#include <QAction>

#include "app/recorder/RecorderAppModel.h"
#include "app/shell/entry/RecorderCommands.h"
#include "app/shell/entry/WindowManager.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

QIcon symbolIcon(bool isRecording) {
  return QIcon(QStringLiteral(":/qt/qml/Zividadaz/Design/icons/%1.svg")
                   .arg(QString::fromLatin1(TrayMenuModel::symbolName(isRecording))));
}

}  // namespace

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
  icon_.setToolTip(QStringLiteral("Zividadaz"));
  icon_.setContextMenu(&menu_);
  shownRecording_ = model_.isRecording();
  icon_.setIcon(symbolIcon(shownRecording_));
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
    case Action::none:
      break;
  }
}

void TrayMenu::rebuild() {
  if (model_.isRecording() != shownRecording_) {
    shownRecording_ = model_.isRecording();
    icon_.setIcon(symbolIcon(shownRecording_));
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
