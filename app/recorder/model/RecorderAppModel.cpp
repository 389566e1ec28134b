#include "app/recorder/model/RecorderAppModel.h"

#include <stdexcept>
#include <utility>

#include "app/support/MainThread.h"
#include "engine/services/ErrorTaxonomy.h"

namespace zividadaz::app {

namespace {

template <class T>
void requireCollaborator(const std::shared_ptr<T>& collaborator, const char* name) {
  if (!collaborator) throw std::invalid_argument(std::string("RecorderAppModel needs a ") + name + ".");
}

QString pathText(const std::optional<std::filesystem::path>& path) {
  return path ? QString::fromStdString(path->string()) : QString();
}

}  // namespace

RecorderAppModel::RecorderAppModel(RecorderCollaborators collaborators, const RecorderAppModelFactory& factory,
                                   QObject* parent)
    : QObject(parent),
      lifecycle_(collaborators.now,
                 RecorderLifecycle::Observer{[this] { emit lifecycleStateChanged(); },
                                             [this] { emit lifecycleTransitionsChanged(); },
                                             [this] { emit lifecycleErrorChanged(); }}),
      projectRootURL_(collaborators.sessionLocator.defaultRootDirectory()),
      collaborators_(std::move(collaborators)),
      jobs_(this) {
  assertMainThread(kOwner);
  requireCollaborator(collaborators_.sourceCatalog, "source catalog");
  requireCollaborator(collaborators_.screenPermissionProvider, "screen permission provider");
  requireCollaborator(collaborators_.microphonePermissionProvider, "microphone permission provider");
  requireCollaborator(collaborators_.inputMonitor, "input monitor");
  requireCollaborator(collaborators_.cursorMonitor, "cursor monitor");
  requireCollaborator(collaborators_.diagnosticsCenter, "diagnostics center");
  requireCollaborator(collaborators_.recordingWorkspaceController, "recording workspace controller");
  requireCollaborator(collaborators_.capabilityService, "capability service");
  requireCollaborator(collaborators_.launcherStore, "launcher store");
  requireCollaborator(collaborators_.teleprompterController, "teleprompter controller");
  requireCollaborator(collaborators_.scheduler, "scheduler");
  if (!collaborators_.now) throw std::invalid_argument("RecorderAppModel needs a clock.");

  if (!collaborators_.screenCapture) {
    collaborators_.screenCapture =
        factory.makeScreenCapture({collaborators_.screenPermissionProvider, collaborators_.microphonePermissionProvider,
                                   collaborators_.captureFolder});
  }
  std::optional<std::filesystem::path> captureFolder;
  if (!collaborators_.captureFolder.empty()) captureFolder = collaborators_.captureFolder;
  captureCoordinator_ = factory.makeCaptureCoordinator({collaborators_.screenCapture, 12, 12, captureFolder});
  std::shared_ptr<OneClickExporting> oneClickExporter = factory.makeOneClickExporter(RecorderExporterSettings{});
  if (!collaborators_.runtimeGuard) {
    collaborators_.runtimeGuard = factory.makeRuntimeGuard(collaborators_.screenPermissionProvider);
  }
  requireCollaborator(collaborators_.screenCapture, "screen capture");
  requireCollaborator(captureCoordinator_, "capture coordinator");
  requireCollaborator(oneClickExporter, "one-click exporter");
  requireCollaborator(collaborators_.runtimeGuard, "runtime guard");
  exportRun_ = std::make_unique<EditorExportRun>(exportHost(), std::move(oneClickExporter));
  republishExportRun();
  interruptionForwarder_ = std::make_shared<CaptureInterruptionForwarder>(
      this, [this](const CaptureInterruption& interruption) { handleCaptureInterruption(interruption); });
  captureCoordinator_->setInterruptionHandler(
      [forwarder = interruptionForwarder_](const CaptureInterruption& interruption) { forwarder->deliver(interruption); });
  microphoneAuthorization_ = collaborators_.microphoneAuthorization
                                 ? collaborators_.microphoneAuthorization
                                 : std::make_shared<PulseAudioMicrophoneAuthorization>();
}

RecorderAppModel::~RecorderAppModel() {
  // A monitor, the guard, the coordinator or a job answering after this point would reach a model
  // that is gone.
  interruptionForwarder_->detach();
  collaborators_.cursorMonitor->stop();
  collaborators_.inputMonitor->stop();
  collaborators_.runtimeGuard->stop();
  countdownWait_.cancel();
  delays_.clear();
  exportRun_->requestStop();
  jobs_.cancelAndJoin();
  releaseReservedProjectFolder();
}

QString RecorderAppModel::errorDescription(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString RecorderAppModel::errorDescription(const std::exception_ptr& error) {
  return EditorExportRun::errorDescription(error);
}

AppErrorCode RecorderAppModel::appErrorCode(const std::exception_ptr& error) { return ErrorTaxonomy::classify(error); }

void RecorderAppModel::afterDelay(std::chrono::nanoseconds delay, std::function<void()> callback) {
  const std::uint64_t number = nextDelay_++;
  delays_.emplace(number, collaborators_.scheduler->schedule(delay, [this, number, callback = std::move(callback)] {
    // Moved out first: erasing the wait destroys this lambda.
    std::function<void()> run = callback;
    delays_.erase(number);
    run();
  }));
}

void RecorderAppModel::updateProjectRoot(const std::filesystem::path& folder) {
  assertMainThread(kOwner);
  publish(projectRootURL_, folder, &RecorderAppModel::projectRootURLChanged);
  try {
    collaborators_.sessionLocator.ensureRootDirectoryExists(folder);
  } catch (const std::exception& error) {
    publish(errorMessage_, errorDescription(error), &RecorderAppModel::errorMessageChanged);
    publish(statusMessage_, QStringLiteral("Unable to use selected project root."),
            &RecorderAppModel::statusMessageChanged);
    return;
  }
  publish(statusMessage_, QStringLiteral("Project root updated."), &RecorderAppModel::statusMessageChanged);
  publish(errorMessage_, QString(), &RecorderAppModel::errorMessageChanged);
}

void RecorderAppModel::updateProjectRoot(const QUrl& folder) {
  updateProjectRoot(std::filesystem::path(folder.toLocalFile().toStdString()));
}

QString RecorderAppModel::selectedCaptureModeText() const {
  return QString::fromUtf8(rawValue(selectedCaptureMode_).data());
}

QVariant RecorderAppModel::countdownRemainingSecondsValue() const {
  return countdownRemainingSeconds_ ? QVariant(*countdownRemainingSeconds_) : QVariant();
}

QString RecorderAppModel::lifecycleStateText() const { return QString::fromUtf8(rawValue(lifecycle_.state()).data()); }

QString RecorderAppModel::activeProjectURLText() const { return pathText(activeProjectURL_); }

QString RecorderAppModel::lastExportURLText() const { return pathText(lastExportURL()); }

QVariant RecorderAppModel::lastExportDurationValue() const {
  return lastExportDuration() ? QVariant(*lastExportDuration()) : QVariant();
}

QString RecorderAppModel::projectRootURLText() const { return QString::fromStdString(projectRootURL_.string()); }

}  // namespace zividadaz::app
