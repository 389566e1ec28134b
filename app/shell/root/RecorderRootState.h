#pragma once

#include <memory>

#include "app/shell/root/RecorderRootPlatform.h"
#include "engine/support/storage/AppFolders.h"

namespace zividadaz::app {

class AreaCaptureSelectionController;
class EditorExportRun;
class EditorPreviewWindowController;
class RecorderAppModel;
class RecordingWorkspaceController;
class ShortcutManager;
class TeleprompterWindowController;

// The application's composition root: every long-lived object, built once, in one fixed order, on
// the main thread; windows, the tray and the settings receive them from here and never build
// their own. Construction reads "shortcuts.json" and nothing else: no permission is asked, no
// source listed, no monitor started, no folder made (the model's bootstrap does that later).
// Teardown only releases what it holds. Main thread only.
class RecorderRootState {
 public:
  // The recorder's constants, as the root hands them to the platform's creators.
  static constexpr std::chrono::nanoseconds kCursorPollInterval{100'000'000};
  static constexpr double kMaxTrackDriftSeconds = 0.75;
  static constexpr double kMaxCameraDriftMillisecondsPerHour = 80;
  static constexpr std::int64_t kDiagnosticsMaxEntries = 4000;

  explicit RecorderRootState(const AppFolders& folders, RecorderRootPlatform platform = RecorderRootPlatform::standard());
  ~RecorderRootState();
  RecorderRootState(const RecorderRootState&) = delete;
  RecorderRootState& operator=(const RecorderRootState&) = delete;

  RecordingWorkspaceController& recordingWorkspaceController() const { return *recordingWorkspaceController_; }
  EditorPreviewWindowController& previewWindowController() const { return *previewWindowController_; }
  AreaCaptureSelectionController& areaCaptureSelectionController() const { return *areaCaptureSelectionController_; }
  RecorderAppModel& model() const { return *model_; }
  // The export of the open project, which the Editor tab starts and the quit rule, the settings
  // window and the main window's texts read.
  EditorExportRun& exportRun() const { return *exportRun_; }
  ShortcutManager& shortcutManager() const { return *shortcutManager_; }
  const RecorderCommands& commands() const { return commands_; }

 private:
  std::shared_ptr<RecordingWorkspaceController> recordingWorkspaceController_;
  std::shared_ptr<EditorPreviewWindowController> previewWindowController_;
  std::shared_ptr<TeleprompterWindowController> teleprompterController_;
  std::shared_ptr<AreaCaptureSelectionController> areaCaptureSelectionController_;
  std::unique_ptr<ShortcutManager> shortcutManager_;
  RecorderCommands commands_;
  // Goes after the export run, while the controllers it talks to still exist.
  std::unique_ptr<RecorderAppModel> model_;
  // Last: goes first, cancelling its export, before the model joins the export's job.
  std::unique_ptr<EditorExportRun> exportRun_;
};

}  // namespace zividadaz::app
