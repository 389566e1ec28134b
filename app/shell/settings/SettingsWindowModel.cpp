#include "app/shell/settings/SettingsWindowModel.h"

#include "app/shell/desktop/PathComponentName.h"
#include "app/shell/presenters/SettingsPresentation.h"

namespace zividadaz::app {

namespace {

QString settingsText(const std::string& value) { return QString::fromStdString(value); }

QString adviceWhileNotAllowed(RecorderAppModel::PermissionState state, const QString& advice) {
  return state == RecorderAppModel::PermissionState::granted ? QString() : advice;
}

}  // namespace

SettingsWindowModel::SettingsWindowModel(RecorderAppModel& model, const EditorExportRun& exportRun,
                                         AppearanceController& appearance, FolderChoosing& folderChooser,
                                         FileRevealing& revealer, QObject* parent)
    : QObject(parent),
      model_(model),
      exportRun_(exportRun),
      appearance_(appearance),
      folderChooser_(folderChooser),
      revealer_(revealer) {
  connect(&exportRun_, &EditorExportRun::lastExportURLChanged, this, &SettingsWindowModel::changed);
  for (const auto signal : {&RecorderAppModel::projectRootURLChanged,
                            &RecorderAppModel::isBusyChanged, &RecorderAppModel::isRecordingChanged,
                            &RecorderAppModel::screenPermissionChanged, &RecorderAppModel::microphonePermissionChanged,
                            &RecorderAppModel::includeMicrophoneChanged}) {
    connect(&model_, signal, this, &SettingsWindowModel::changed);
  }
}

QString SettingsWindowModel::projectFolderName() const { return lastPathComponentName(model_.projectRootURL()); }
QString SettingsWindowModel::projectFolderPath() const { return settingsText(model_.projectRootURL().string()); }
bool SettingsWindowModel::canChangeProjectFolder() const { return !model_.isBusy() && !model_.isRecording(); }
bool SettingsWindowModel::hasLatestExport() const { return exportRun_.lastExportURL().has_value(); }

QString SettingsWindowModel::latestExportName() const {
  return exportRun_.lastExportURL() ? lastPathComponentName(*exportRun_.lastExportURL()) : QString();
}

QString SettingsWindowModel::permissionBadgeTitle() const {
  const auto badge = SettingsPresentation::permissionBadge(model_.screenPermission(), model_.microphonePermission(),
                                                           model_.includeMicrophone());
  return badge.title ? settingsText(*badge.title) : QString();
}

int SettingsWindowModel::permissionBadgeTone() const {
  return int(SettingsPresentation::permissionBadge(model_.screenPermission(), model_.microphonePermission(),
                                                   model_.includeMicrophone())
                 .tone);
}

QString SettingsWindowModel::screenStatusText() const {
  return settingsText(SettingsPresentation::permissionRow(model_.screenPermission()).statusText);
}
int SettingsWindowModel::screenStatusTone() const {
  return int(SettingsPresentation::permissionRow(model_.screenPermission()).statusTone);
}
QString SettingsWindowModel::screenButtonTitle() const {
  return settingsText(SettingsPresentation::permissionRow(model_.screenPermission()).buttonTitle);
}
int SettingsWindowModel::screenButtonTone() const {
  return int(SettingsPresentation::permissionRow(model_.screenPermission()).buttonTone);
}
QString SettingsWindowModel::microphoneStatusText() const {
  return settingsText(SettingsPresentation::permissionRow(model_.microphonePermission()).statusText);
}
int SettingsWindowModel::microphoneStatusTone() const {
  return int(SettingsPresentation::permissionRow(model_.microphonePermission()).statusTone);
}
QString SettingsWindowModel::microphoneButtonTitle() const {
  return settingsText(SettingsPresentation::permissionRow(model_.microphonePermission()).buttonTitle);
}
int SettingsWindowModel::microphoneButtonTone() const {
  return int(SettingsPresentation::permissionRow(model_.microphonePermission()).buttonTone);
}

QString SettingsWindowModel::screenAdvice() const {
  return adviceWhileNotAllowed(model_.screenPermission(), screenAdvice_);
}
QString SettingsWindowModel::microphoneAdvice() const {
  return adviceWhileNotAllowed(model_.microphonePermission(), microphoneAdvice_);
}

void SettingsWindowModel::chooseProjectRoot() {
  if (!canChangeProjectFolder()) return;
  if (const std::optional<std::filesystem::path> folder = folderChooser_.chooseFolder(model_.projectRootURL())) {
    model_.updateProjectRoot(*folder);
  }
}

void SettingsWindowModel::revealProjectRoot() { revealer_.reveal(model_.projectRootURL()); }

void SettingsWindowModel::revealLatestExport() {
  if (exportRun_.lastExportURL()) revealer_.reveal(*exportRun_.lastExportURL());
}

// Allowed, there is nothing to advise: the model is not asked, whose answer would stay as the
// Record tab's status long after.
void SettingsWindowModel::handleScreenPermissionAction() {
  if (SettingsPresentation::permissionRow(model_.screenPermission()).requestsPermission) {
    model_.requestScreenPermission();
  } else if (model_.screenPermission() != RecorderAppModel::PermissionState::granted) {
    // The model answers with the advice as its status, which no window shows at rest.
    model_.openScreenRecordingSettings();
    screenAdvice_ = model_.statusMessage();
    emit changed();
  }
}

void SettingsWindowModel::handleMicrophonePermissionAction() {
  if (SettingsPresentation::permissionRow(model_.microphonePermission()).requestsPermission) {
    model_.requestMicrophonePermission();
  } else if (model_.microphonePermission() != RecorderAppModel::PermissionState::granted) {
    model_.openMicrophoneSettings();
    microphoneAdvice_ = model_.statusMessage();
    emit changed();
  }
}

}  // namespace zividadaz::app
