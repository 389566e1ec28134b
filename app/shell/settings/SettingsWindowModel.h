#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include "app/editor/export/EditorExportRun.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/desktop/FolderChooser.h"

namespace zividadaz::app {

// What the settings window shows and does beyond the recorder model's own fields: the Library
// card's folder names (the latest export's from the export run), the Permissions card's rows and
// badge, and the actions of their buttons. Tones are the numbers of StudioBadgeTone and
// StudioUtilityButtonTone. Every value follows the model and the run at once. Main thread.
class SettingsWindowModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application creates the settings window's model.")
  Q_PROPERTY(QString projectFolderName READ projectFolderName NOTIFY changed)
  Q_PROPERTY(QString projectFolderPath READ projectFolderPath NOTIFY changed)
  Q_PROPERTY(bool canChangeProjectFolder READ canChangeProjectFolder NOTIFY changed)
  Q_PROPERTY(bool hasLatestExport READ hasLatestExport NOTIFY changed)
  Q_PROPERTY(QString latestExportName READ latestExportName NOTIFY changed)
  Q_PROPERTY(QString permissionBadgeTitle READ permissionBadgeTitle NOTIFY changed)
  Q_PROPERTY(int permissionBadgeTone READ permissionBadgeTone NOTIFY changed)
  Q_PROPERTY(QString screenStatusText READ screenStatusText NOTIFY changed)
  Q_PROPERTY(int screenStatusTone READ screenStatusTone NOTIFY changed)
  Q_PROPERTY(QString screenButtonTitle READ screenButtonTitle NOTIFY changed)
  Q_PROPERTY(int screenButtonTone READ screenButtonTone NOTIFY changed)
  Q_PROPERTY(QString microphoneStatusText READ microphoneStatusText NOTIFY changed)
  Q_PROPERTY(int microphoneStatusTone READ microphoneStatusTone NOTIFY changed)
  Q_PROPERTY(QString microphoneButtonTitle READ microphoneButtonTitle NOTIFY changed)
  Q_PROPERTY(int microphoneButtonTone READ microphoneButtonTone NOTIFY changed)
  Q_PROPERTY(QString screenAdvice READ screenAdvice NOTIFY changed)
  Q_PROPERTY(QString microphoneAdvice READ microphoneAdvice NOTIFY changed)
  Q_PROPERTY(zividadaz::app::AppearanceController* appearance READ appearance CONSTANT)

 public:
  SettingsWindowModel(RecorderAppModel& model, const EditorExportRun& exportRun, AppearanceController& appearance,
                      FolderChoosing& folderChooser, FileRevealing& revealer, QObject* parent = nullptr);

  QString projectFolderName() const;
  QString projectFolderPath() const;
  // Not while a recording runs or is being started or stopped.
  bool canChangeProjectFolder() const;
  bool hasLatestExport() const;
  QString latestExportName() const;
  QString permissionBadgeTitle() const;
  int permissionBadgeTone() const;
  QString screenStatusText() const;
  int screenStatusTone() const;
  QString screenButtonTitle() const;
  int screenButtonTone() const;
  QString microphoneStatusText() const;
  int microphoneStatusTone() const;
  QString microphoneButtonTitle() const;
  int microphoneButtonTone() const;
  // What to do on this desktop, shown under a row once its "Settings" button was clicked: the
  // desktop has no settings page to open. Empty before the click and while the permission is
  // allowed.
  QString screenAdvice() const;
  QString microphoneAdvice() const;
  AppearanceController* appearance() const { return &appearance_; }

  // Asks for a folder and makes it the project root; a cancelled chooser changes nothing.
  Q_INVOKABLE void chooseProjectRoot();
  Q_INVOKABLE void revealProjectRoot();
  Q_INVOKABLE void revealLatestExport();
  // An unknown permission is requested; a known one shows the desktop's advice under its row.
  Q_INVOKABLE void handleScreenPermissionAction();
  Q_INVOKABLE void handleMicrophonePermissionAction();

 signals:
  void changed();

 private:
  RecorderAppModel& model_;
  const EditorExportRun& exportRun_;
  AppearanceController& appearance_;
  FolderChoosing& folderChooser_;
  FileRevealing& revealer_;
  QString screenAdvice_;
  QString microphoneAdvice_;
};

}  // namespace zividadaz::app
