// The recorder model's export of the open project: the guards, the job around the one-click
// exporter, progress, cancellation and how each outcome is shown and logged.
#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "app/recorder/stores/ExportDestination.h"
#include "app/recorder/model/ExportFailurePresentation.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace {

enum class Cancellation { none, byExporter, byTask };

Cancellation cancellationOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ExportError& exportError) {
    return exportError.errorCase() == ExportErrorCase::cancelled ? Cancellation::byExporter : Cancellation::none;
  } catch (const CancellationError&) {
    return Cancellation::byTask;
  } catch (...) {
    return Cancellation::none;
  }
}

}  // namespace

void RecorderAppModel::exportLatestSession(Done done) {
  assertMainThread(kOwner);
  if (!editorWorkspace_) {
    setStatus(QStringLiteral("No editor session available for export."));
    finish(done);
    return;
  }
  if (isExporting_) {
    setStatus(QStringLiteral("An export is already in progress."));
    finish(done);
    return;
  }
  lifecycle_.transition(RecorderLifecycleState::exportConfig, "export_requested");
  lifecycle_.clearError();
  // Edits made from here on do not reach this export. The undo history stays behind and the
  // recorded events are shared, not copied: the export reads the package, the events and the
  // edits, and copying a hundred steps or a long recording would hold the main thread.
  const ObservableEditorSession& open = editorWorkspace_->sessionModel();
  EditorSession copy(open.package(), EventTimeline{}, open.edits(), open.inspector(), open.previewPerformance());
  copy.shareEvents(open.sharedEvents());
  auto session = std::make_shared<const EditorSession>(std::move(copy));
  const ExportPreset preset = editorWorkspace_->selectedExportPreset();

  setBusy(true);
  publish(isExporting_, true, &RecorderAppModel::isExportingChanged);
  // The cancel switch exists as soon as the export does, so a cancel is never lost.
  exportTask_.emplace();
  lifecycle_.transition(RecorderLifecycleState::exporting, "export_queued");
  publish(exportProgress_, 0.0, &RecorderAppModel::exportProgressChanged);
  setExportProgressMessage(QStringLiteral("Preparing export..."));
  publish(exportRecoveryMessage_, QString(), &RecorderAppModel::exportRecoveryMessageChanged);
  const std::filesystem::path packageRoot = session->package().rootURL();
  collaborators_.diagnosticsCenter->log(DiagnosticLevel::info, DiagnosticCategory::exportStart, "Export started.",
                                        std::nullopt, {{"project", packageRoot.filename().string()}});

  // Reports come on the exporter's threads, which end before the export call returns; each is
  // applied on the main thread, in order, before the outcome.
  const QPointer<RecorderAppModel> self(this);
  OneClickExporting::ProgressHandler onProgress = [self](const ExportProgressUpdate& update) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, fraction = update.fractionCompleted, message = QString::fromStdString(update.message)] {
          if (!self) return;
          self->publish(self->exportProgress_, fraction, &RecorderAppModel::exportProgressChanged);
          // The exporter's beat repeats stage and fraction with no message; the last message stays.
          if (!message.isEmpty()) {
            self->publish(self->exportProgressMessage_, message, &RecorderAppModel::exportProgressMessageChanged);
          }
        },
        Qt::QueuedConnection);
  };
  jobs_.run([this, exporter = oneClickExporter_, session, preset, packageRoot, now = collaborators_.now(),
             cancel = *exportTask_, onProgress = std::move(onProgress),
             done = std::move(done)](std::stop_token jobStop) -> RecorderJobs::MainThreadStep {
    // The model going away cancels the export too.
    const std::stop_callback linked(jobStop, [cancel]() mutable { cancel.request_stop(); });
    try {
      const std::filesystem::path destination = ExportDestination::prepare(packageRoot, now);
      ExportResult result = exporter->exportSession(*session, destination, preset, onProgress, cancel.get_token());
      return [this, result = std::move(result), done] {
        finishExport(result);
        endExport(done);
      };
    } catch (...) {
      return [this, error = std::current_exception(), done] {
        failExport(error);
        endExport(done);
      };
    }
  });
}

void RecorderAppModel::finishExport(const ExportResult& result) {
  publish(lastExportURL_, result.outputPath, &RecorderAppModel::lastExportURLChanged);
  publish(lastExportDuration_, result.durationSeconds, &RecorderAppModel::lastExportDurationChanged);
  publish(exportProgress_, 1.0, &RecorderAppModel::exportProgressChanged);
  setExportProgressMessage(QStringLiteral("Export completed."));
  setError(QString());
  publish(exportRecoveryMessage_, QString(), &RecorderAppModel::exportRecoveryMessageChanged);
  lifecycle_.clearError();
  lifecycle_.transition(RecorderLifecycleState::exportDone, "export_completed");
  const std::string output = result.outputPath.filename().string();
  setStatus(QStringLiteral("Export complete: ") + QString::fromStdString(output));
  collaborators_.diagnosticsCenter->log(DiagnosticLevel::info, DiagnosticCategory::exportComplete, "Export completed.",
                                        std::nullopt,
                                        {{"output", output},
                                         {"durationSeconds", formatFixed(result.durationSeconds, 3)}});
}

void RecorderAppModel::failExport(const std::exception_ptr& error) {
  DiagnosticsCenter& diagnostics = *collaborators_.diagnosticsCenter;
  const Cancellation cancellation = cancellationOf(error);
  if (cancellation != Cancellation::none) {
    setExportProgressMessage(QStringLiteral("Export cancelled."));
    setError(QString());
    publish(exportRecoveryMessage_, QString(), &RecorderAppModel::exportRecoveryMessageChanged);
    lifecycle_.clearError();
    lifecycle_.transition(RecorderLifecycleState::editorReady, "export_cancelled");
    setStatus(QStringLiteral("Export cancelled."));
    diagnostics.log(DiagnosticLevel::warning, DiagnosticCategory::exportCancelled,
                    cancellation == Cancellation::byExporter ? "Export cancelled by user."
                                                             : "Export cancelled by task cancellation.",
                    std::nullopt);
    return;
  }
  const ExportFailurePresentation presentation = ExportFailurePresentation::of(error);
  const QString description = errorDescription(error);
  setExportProgressMessage(QStringLiteral("Export failed."));
  setError(description);
  publish(exportRecoveryMessage_, presentation.recovery ? QString::fromStdString(*presentation.recovery) : QString(),
          &RecorderAppModel::exportRecoveryMessageChanged);
  lifecycle_.raiseRecoverableError(ExportFailurePresentation::lifecycleErrorID(error), presentation.message,
                                   RecorderLifecycleState::exportConfig);
  setStatus(QString::fromStdString(presentation.message));
  diagnostics.log(DiagnosticLevel::error, DiagnosticCategory::exportFailed, presentation.message, appErrorCode(error),
                  {{"error", description.toStdString()}, {"recovery", presentation.recovery.value_or("")}});
}

void RecorderAppModel::endExport(const Done& done) {
  setBusy(false);
  publish(isExporting_, false, &RecorderAppModel::isExportingChanged);
  exportTask_.reset();
  finish(done);
}

void RecorderAppModel::cancelExport() {
  assertMainThread(kOwner);
  if (!isExporting_) return;
  if (exportTask_) exportTask_->request_stop();
  setExportProgressMessage(QStringLiteral("Cancelling export..."));
  setStatus(QStringLiteral("Cancelling export..."));
  collaborators_.diagnosticsCenter->log(DiagnosticLevel::warning, DiagnosticCategory::exportCancelRequested,
                                        "User requested export cancellation.", std::nullopt);
}

}  // namespace zividadaz::app
