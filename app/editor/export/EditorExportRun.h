#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include <QObject>
#include <QString>

#include "app/editor/export/ExportFailurePresentation.h"
#include "app/editor/export/OneClickExporting.h"
#include "engine/services/DiagnosticsCenter.h"

namespace zividadaz::app {

class EditorWorkspaceModel;

// The export of the open project: its guards, the job around the one-click exporter, progress,
// cancellation, and how each outcome is shown and logged. One export at a time.
//
// Its own fields (`isExporting` to `lastExportDuration`) signal on every assignment, also of an
// equal value. What it shares with its host (the status line, the error line, the busy flag, the
// host's own state of each stage) it hands over through `Host`. Main thread only; the export runs
// as a job of the host's, whose step must run on the main thread only while the host lives, and
// which the host's destruction cancels and joins: that cancels the export too. The run may go
// before its host: its destruction cancels the running export, whose outcome then reaches no one.
class EditorExportRun final : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void()>;
  using MainThreadStep = std::function<void()>;
  using Job = std::function<MainThreadStep(std::stop_token)>;

  // Where an export has got to, for the host's own state.
  enum class Stage { requested, queued, completed, cancelled, failed };

  struct Host {
    // Runs `job` on a worker and its returned step on the main thread, as described above.
    std::function<void(Job job)> runJob;
    std::function<std::chrono::system_clock::time_point()> now;
    std::shared_ptr<DiagnosticsCenter> diagnostics;
    std::function<void(const QString&)> showStatus;
    std::function<void(const QString&)> showError;
    std::function<void(bool)> setBusy;
    // Called at each stage; `failure` and `message` only with `failed`.
    std::function<void(Stage stage, std::optional<ExportFailureKind> failure, const std::string& message)> reached;
  };

  // Throws `std::invalid_argument` when `exporter` is missing.
  EditorExportRun(Host host, std::shared_ptr<OneClickExporting> exporter, QObject* parent = nullptr);
  ~EditorExportRun() override;
  EditorExportRun(const EditorExportRun&) = delete;
  EditorExportRun& operator=(const EditorExportRun&) = delete;

  // Exports what `workspace` has open to "Exports/export-<stamp>.mp4" in its package on a worker;
  // `done` runs once it has ended (finished, cancelled or failed) or was refused: without a
  // workspace or while an export runs, with a word on the status line.
  void start(EditorWorkspaceModel* workspace, Done done);
  void cancel();
  // Asks the running export, if any, to stop; for the host's destruction and this run's.
  void requestStop();
  // Drops the recovery advice of the last failure, when another operation has ended.
  void clearRecoveryMessage() {
    lastFailure_.reset();
    damagedSource_.reset();
    setRecoveryMessage(QString());
  }
  // Forgets the last export and its progress, when a new recording replaces the open project.
  void forgetLastExport();

  bool isExporting() const { return isExporting_; }
  double exportProgress() const { return exportProgress_; }
  QString exportProgressMessage() const { return exportProgressMessage_; }
  QString exportRecoveryMessage() const { return exportRecoveryMessage_; }
  const std::optional<std::filesystem::path>& lastExportURL() const { return lastExportURL_; }
  std::optional<double> lastExportDuration() const { return lastExportDuration_; }
  // The project folder of the running export, else of the last one; none before the first or once
  // the last is forgotten. Its progress and outcome belong to that project.
  const std::optional<std::filesystem::path>& project() const { return project_; }
  // What the last export's failure says of the project, while its advice stands: set before any
  // signal of the failure, none once another export starts or the advice is dropped.
  std::optional<ExportFailureKind> lastFailure() const { return lastFailure_; }
  // The recorded file that failure found damaged, while its advice stands (none when it named
  // none).
  std::optional<ExportSource> damagedSource() const { return damagedSource_; }

 signals:
  void isExportingChanged();
  void exportProgressChanged();
  void exportProgressMessageChanged();
  void exportRecoveryMessageChanged();
  void lastExportURLChanged();
  void lastExportDurationChanged();

 private:
  static constexpr const char* kOwner = "EditorExportRun";

  template <class T, class U>
  void publish(T& field, U&& value, void (EditorExportRun::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  void setProgressMessage(const QString& text) {
    publish(exportProgressMessage_, text, &EditorExportRun::exportProgressMessageChanged);
  }
  void setRecoveryMessage(const QString& text) {
    publish(exportRecoveryMessage_, text, &EditorExportRun::exportRecoveryMessageChanged);
  }
  void reach(Stage stage, std::optional<ExportFailureKind> failure = std::nullopt, const std::string& message = {}) {
    host_.reached(stage, failure, message);
  }
  void finish(const ExportResult& result);
  // `exportsFolder`: where the movie was to go, named when it cannot be written.
  void fail(const std::exception_ptr& error, const std::filesystem::path& exportsFolder);
  void end(const Done& done);

  Host host_;
  std::shared_ptr<OneClickExporting> exporter_;

  bool isExporting_ = false;
  double exportProgress_ = 0;
  QString exportProgressMessage_;
  QString exportRecoveryMessage_;
  std::optional<std::filesystem::path> lastExportURL_;
  std::optional<double> lastExportDuration_;
  std::optional<ExportFailureKind> lastFailure_;
  std::optional<ExportSource> damagedSource_;
  std::optional<std::filesystem::path> project_;
  // The running export's cancel switch; set from the moment `isExporting` is.
  std::optional<std::stop_source> cancel_;
};

}  // namespace zividadaz::app
