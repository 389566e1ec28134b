#include "app/editor/export/EditorExportRun.h"

#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/editor/export/ExportDestination.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/support/ErrorText.h"
#include "app/support/MainThread.h"
#include "engine/render/composition/ExportError.h"
#include "engine/services/ErrorTaxonomy.h"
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

EditorExportRun::EditorExportRun(Host host, std::shared_ptr<OneClickExporting> exporter, QObject* parent)
    : QObject(parent), host_(std::move(host)), exporter_(std::move(exporter)) {
  if (!exporter_) throw std::invalid_argument("The export run needs a one-click exporter.");
}

EditorExportRun::~EditorExportRun() { requestStop(); }

void EditorExportRun::start(EditorWorkspaceModel* workspace, Done done) {
  assertMainThread(kOwner);
  if (!workspace) {
    host_.showStatus(QStringLiteral("No editor session available for export."));
    if (done) done();
    return;
  }
  if (isExporting_) {
    host_.showStatus(QStringLiteral("An export is already in progress."));
    if (done) done();
    return;
  }
  lastFailure_.reset();
  damagedSource_.reset();
  reach(Stage::requested);
  // Edits made from here on do not reach this export. The undo history stays behind and the
  // recorded events are shared, not copied: the export reads the package, the events and the
  // edits, and copying a hundred steps or a long recording would hold the main thread.
  const ObservableEditorSession& open = workspace->sessionModel();
  EditorSession copy(open.package(), EventTimeline{}, open.edits(), open.inspector(), open.previewPerformance());
  copy.shareEvents(open.sharedEvents());
  auto session = std::make_shared<const EditorSession>(std::move(copy));
  const ExportPreset preset = workspace->selectedExportPreset();

  host_.setBusy(true);
  publish(isExporting_, true, &EditorExportRun::isExportingChanged);
  // The cancel switch exists as soon as the export does, so a cancel is never lost.
  cancel_.emplace();
  reach(Stage::queued);
  publish(exportProgress_, 0.0, &EditorExportRun::exportProgressChanged);
  setProgressMessage(QStringLiteral("Preparing export..."));
  setRecoveryMessage(QString());
  const std::filesystem::path packageRoot = session->package().rootURL();
  project_ = packageRoot;
  host_.diagnostics->log(DiagnosticLevel::info, DiagnosticCategory::exportStart, "Export started.", std::nullopt,
                         {{"project", packageRoot.filename().string()}});

  // Reports come on the exporter's threads, which end before the export call returns; each is
  // applied on the main thread, in order, before the outcome.
  const QPointer<EditorExportRun> self(this);
  OneClickExporting::ProgressHandler onProgress = [self](const ExportProgressUpdate& update) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, fraction = update.fractionCompleted, message = QString::fromStdString(update.message)] {
          if (!self) return;
          self->publish(self->exportProgress_, fraction, &EditorExportRun::exportProgressChanged);
          // The exporter's beat repeats stage and fraction with no message; the last message stays.
          if (!message.isEmpty()) self->setProgressMessage(message);
        },
        Qt::QueuedConnection);
  };
  host_.runJob([self, exporter = exporter_, session, preset, packageRoot, now = host_.now(), cancel = *cancel_,
                onProgress = std::move(onProgress), done = std::move(done)](std::stop_token jobStop) -> MainThreadStep {
    // The host going away cancels the export too.
    const std::stop_callback linked(jobStop, [cancel]() mutable { cancel.request_stop(); });
    try {
      const std::filesystem::path destination = ExportDestination::prepare(packageRoot, now);
      ExportResult result = exporter->exportSession(*session, destination, preset, onProgress, cancel.get_token());
      return [self, result = std::move(result), done] {
        if (!self) return;
        self->finish(result);
        self->end(done);
      };
    } catch (...) {
      return [self, error = std::current_exception(), done, folder = ExportDestination::folder(packageRoot)] {
        if (!self) return;
        self->fail(error, folder);
        self->end(done);
      };
    }
  });
}

void EditorExportRun::finish(const ExportResult& result) {
  publish(lastExportURL_, result.outputPath, &EditorExportRun::lastExportURLChanged);
  publish(lastExportDuration_, result.durationSeconds, &EditorExportRun::lastExportDurationChanged);
  publish(exportProgress_, 1.0, &EditorExportRun::exportProgressChanged);
  setProgressMessage(QStringLiteral("Export completed."));
  host_.showError(QString());
  setRecoveryMessage(QString());
  reach(Stage::completed);
  const std::string output = result.outputPath.filename().string();
  host_.showStatus(QStringLiteral("Export complete: ") + QString::fromStdString(output));
  host_.diagnostics->log(DiagnosticLevel::info, DiagnosticCategory::exportComplete, "Export completed.", std::nullopt,
                         {{"output", output}, {"durationSeconds", formatFixed(result.durationSeconds, 3)}});
}

void EditorExportRun::fail(const std::exception_ptr& error, const std::filesystem::path& exportsFolder) {
  DiagnosticsCenter& diagnostics = *host_.diagnostics;
  const Cancellation cancellation = cancellationOf(error);
  if (cancellation != Cancellation::none) {
    setProgressMessage(QStringLiteral("Export cancelled."));
    host_.showError(QString());
    setRecoveryMessage(QString());
    reach(Stage::cancelled);
    host_.showStatus(QStringLiteral("Export cancelled."));
    diagnostics.log(DiagnosticLevel::warning, DiagnosticCategory::exportCancelled,
                    cancellation == Cancellation::byExporter ? "Export cancelled by user."
                                                             : "Export cancelled by task cancellation.",
                    std::nullopt);
    return;
  }
  const ExportFailurePresentation presentation = ExportFailurePresentation::of(error, exportsFolder);
  const ExportFailureKind kind = ExportFailurePresentation::kindOf(error);
  lastFailure_ = kind;
  damagedSource_ = ExportFailurePresentation::damagedSourceOf(error);
  const QString description = errorText(error);
  // The cause stays in sight where progress was shown, not a bare "failed".
  setProgressMessage(QString::fromStdString(presentation.message));
  host_.showError(description);
  setRecoveryMessage(presentation.recovery ? QString::fromStdString(*presentation.recovery) : QString());
  reach(Stage::failed, kind, presentation.message);
  host_.showStatus(QString::fromStdString(presentation.message));
  diagnostics.log(DiagnosticLevel::error, DiagnosticCategory::exportFailed, presentation.message,
                  ErrorTaxonomy::classify(error),
                  {{"error", description.toStdString()}, {"recovery", presentation.recovery.value_or("")}});
}

void EditorExportRun::end(const Done& done) {
  host_.setBusy(false);
  publish(isExporting_, false, &EditorExportRun::isExportingChanged);
  cancel_.reset();
  if (done) done();
}

void EditorExportRun::cancel() {
  assertMainThread(kOwner);
  if (!isExporting_) return;
  if (cancel_) cancel_->request_stop();
  setProgressMessage(QStringLiteral("Cancelling export..."));
  host_.showStatus(QStringLiteral("Cancelling export..."));
  host_.diagnostics->log(DiagnosticLevel::warning, DiagnosticCategory::exportCancelRequested,
                         "User requested export cancellation.", std::nullopt);
}

void EditorExportRun::forgetLastExport() {
  lastFailure_.reset();
  damagedSource_.reset();
  project_.reset();
  publish(lastExportURL_, std::nullopt, &EditorExportRun::lastExportURLChanged);
  publish(lastExportDuration_, std::nullopt, &EditorExportRun::lastExportDurationChanged);
  publish(isExporting_, false, &EditorExportRun::isExportingChanged);
  publish(exportProgress_, 0.0, &EditorExportRun::exportProgressChanged);
  setProgressMessage(QString());
  setRecoveryMessage(QString());
}

void EditorExportRun::requestStop() {
  if (cancel_) cancel_->request_stop();
}

}  // namespace zividadaz::app
