#include "app/recorder/model/RecorderAppModel.h"

#include <stdexcept>
#include <utility>

#include "app/support/ErrorText.h"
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
  std::shared_ptr<CaptureCoordinating> captureCoordinator =
      factory.makeCaptureCoordinator({.screenCapture = collaborators_.screenCapture,
                                      .timeouts = CaptureTimeouts{},
                                      .captureFolder = captureFolder});
  if (!collaborators_.runtimeGuard) {
    collaborators_.runtimeGuard = factory.makeRuntimeGuard(collaborators_.screenPermissionProvider);
  }
  requireCollaborator(collaborators_.screenCapture, "screen capture");
  requireCollaborator(captureCoordinator, "capture coordinator");
  requireCollaborator(collaborators_.runtimeGuard, "runtime guard");
  if (!collaborators_.microphoneAuthorization) {
    collaborators_.microphoneAuthorization = std::make_shared<PulseAudioMicrophoneAuthorization>();
  }
  makeRoles(std::move(captureCoordinator));
  republishRoles();
}

RecorderAppModel::~RecorderAppModel() {
  // A monitor, the guard, the coordinator or a job answering after this point would reach a model
  // that is gone.
  take_->detach();
  starter_->cancelWaits();
  sources_->dropPendingWaits();
  if (exportHooks_.requestStop) exportHooks_.requestStop();
  jobs_.cancelAndJoin();
  starter_->releaseReservedProjectFolder();
}

QString RecorderAppModel::errorDescription(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString RecorderAppModel::errorDescription(const std::exception_ptr& error) {
  return errorText(error);
}

AppErrorCode RecorderAppModel::appErrorCode(const std::exception_ptr& error) { return ErrorTaxonomy::classify(error); }

// --- Start-up ---

void RecorderAppModel::bootstrap(Done done) {
  assertMainThread(kOwner);
  if (hasBootstrapped_ || isBootstrapping_) {
    finishRecorderStep(done);
    return;
  }
  isBootstrapping_ = true;
  setup_->holdSaving(true);

  RecordingLauncherSnapshot launcher = RecordingLauncherSnapshot::empty();
  try {
    launcher = collaborators_.launcherStore->load();
  } catch (...) {
    // An unreadable launcher state starts empty, silently.
  }

  DiagnosticsCenter& diagnostics = *collaborators_.diagnosticsCenter;
  try {
    collaborators_.sessionLocator.ensureRootDirectoryExists(projectRootURL_);
    diagnostics.log(DiagnosticLevel::info, DiagnosticCategory::appBootstrap, "Initialized project root.", std::nullopt,
                    {{"projectRoot", projectRootURL_.string()}});
  } catch (const std::exception& error) {
    status_->setError(errorDescription(error));
    status_->setStatus(QStringLiteral("Failed to initialize project root."));
    diagnostics.log(DiagnosticLevel::error, DiagnosticCategory::appBootstrap, "Failed to initialize project root.",
                    std::nullopt, {{"error", errorDescription(error).toStdString()}});
  }

  setup_->restore(std::move(launcher));

  // Recordings a killed process left in the capture folder are saved as projects once the root
  // exists, before anything else can start a recording.
  projects_->recoverInterruptedRecordings(
      projectRootURL_, [this, done = std::move(done)](const RecorderProjects::RecoveryWords& recovery) {
        sources_->refreshPermissionStates([this, recovery, done] {
          sources_->refresh([this, recovery, done] { finishBootstrap(recovery, done); });
        });
      });
}

void RecorderAppModel::finishBootstrap(const RecorderProjects::RecoveryWords& recovery, Done done) {
  setup_->reconcileWithSources();
  sources_->refreshSelectableApplications();
  // Said last, so that no start-up step's own status hides it.
  if (!recovery.status.isEmpty()) status_->setStatus(recovery.status);
  if (!recovery.error.isEmpty()) status_->setError(recovery.error);
  lifecycle_.transition(RecorderLifecycleState::homeIdle, "app_launch_completed", std::nullopt, true);
  isBootstrapping_ = false;
  setup_->holdSaving(false);
  // Nothing can cancel the sequence once begun (the model's end drops it whole), so it has run.
  hasBootstrapped_ = true;
  finishRecorderStep(done);
}

// --- Project root, texts ---

void RecorderAppModel::updateProjectRoot(const std::filesystem::path& folder) {
  assertMainThread(kOwner);
  projectRootURL_ = folder;
  emit projectRootURLChanged();
  try {
    collaborators_.sessionLocator.ensureRootDirectoryExists(folder);
  } catch (const std::exception& error) {
    status_->setError(errorDescription(error));
    status_->setStatus(QStringLiteral("Unable to use selected project root."));
    return;
  }
  status_->setStatus(QStringLiteral("Project root updated."));
  status_->setError(QString());
}

void RecorderAppModel::updateProjectRoot(const QUrl& folder) {
  updateProjectRoot(std::filesystem::path(folder.toLocalFile().toStdString()));
}

void RecorderAppModel::openProjectSession(const QUrl& folder) {
  openProjectSession(std::filesystem::path(folder.toLocalFile().toStdString()), Done());
}

void RecorderAppModel::setSelectedCaptureModeText(const QString& mode) {
  const std::optional<RecordingLauncherCaptureMode> parsed = fromRaw<RecordingLauncherCaptureMode>(mode.toStdString());
  if (parsed) setSelectedCaptureMode(*parsed);
}

QString RecorderAppModel::selectedCaptureModeText() const {
  return QString::fromUtf8(rawValue(selectedCaptureMode()).data());
}

QVariant RecorderAppModel::countdownRemainingSecondsValue() const {
  const std::optional<int> seconds = countdownRemainingSeconds();
  return seconds ? QVariant(*seconds) : QVariant();
}

QString RecorderAppModel::lifecycleStateText() const { return QString::fromUtf8(rawValue(lifecycle_.state()).data()); }

QString RecorderAppModel::activeProjectURLText() const { return pathText(activeProjectURL()); }

QString RecorderAppModel::projectRootURLText() const { return QString::fromStdString(projectRootURL_.string()); }

}  // namespace zividadaz::app
