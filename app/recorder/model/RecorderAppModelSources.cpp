// The recorder model's capture sources and permissions: listing with retries, the screen and
// microphone permissions, the selection kept consistent with the list, and the applications
// offered for exclusion from the system audio.
#include <algorithm>
#include <utility>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/capture/TransientCaptureSourceError.h"
#include "app/support/MainThread.h"
#include "engine/support/text/NameCollator.h"
#include "engine/support/values/StableSort.h"

namespace zividadaz::app {

namespace {

const QString kRequiredText =
    QStringLiteral("Screen recording permission is required before Zividadaz can list displays and windows.");
const QString kGrantText = QStringLiteral("Grant screen recording permission to load capture sources.");
// Linux grants screen capture to any client of an X11 display; a Wayland session gives none.
const QString kDeniedLongText =
    QStringLiteral("Screen recording permission is denied. Zividadaz needs an X11 session with access to the display.");
const QString kDeniedShortText = QStringLiteral("Screen recording permission denied. Log in to an X11 session to allow access.");
const QString kRetryLongText = QStringLiteral("Zividadaz couldn't load capture sources right now. Retry in a moment.");
const QString kRetryShortText = QStringLiteral("Unable to load capture sources right now.");
const QString kFailedText = QStringLiteral("Unable to load capture sources.");
const QString kNoneListedText = QStringLiteral("No capture sources are currently available.");

bool isTransient(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TransientCaptureSourceError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void RecorderAppModel::refreshSources(Done done) {
  assertMainThread(kOwner);
  setBusy(true);
  jobs_.run([this, provider = collaborators_.screenPermissionProvider,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool hasAccess = provider->hasAccess();
    return [this, hasAccess, done] { refreshSourcesWithAccess(hasAccess, done); };
  });
}

void RecorderAppModel::refreshSourcesWithAccess(bool hasAccess, Done done) {
  if (!hasAccess) {
    if (screenPermission_ != PermissionState::denied) {
      publish(screenPermission_, PermissionState::unknown, &RecorderAppModel::screenPermissionChanged);
    }
    clearCaptureSources();
    refreshSelectableApplications();
    const bool denied = screenPermission_ == PermissionState::denied;
    setError(denied ? kDeniedLongText : kRequiredText);
    setStatus(denied ? kDeniedShortText : kGrantText);
    setBusy(false);
    finish(done);
    return;
  }
  publish(screenPermission_, PermissionState::granted, &RecorderAppModel::screenPermissionChanged);
  loadAvailableSources(0, [this, done](std::vector<CaptureSourceOption> sources, std::exception_ptr error) {
    if (!error) {
      const bool listed = !sources.empty();
      publish(availableSources_, std::move(sources), &RecorderAppModel::availableSourcesChanged);
      reconcileLauncherSelectionAfterSourceRefresh();
      refreshSelectableApplications();
      setStatus(listed ? QStringLiteral("Loaded %1 capture source(s).").arg(availableSources_.size())
                       : kNoneListedText);
      setError(QString());
    } else if (isTransient(error) && screenPermission_ == PermissionState::granted) {
      // Access was confirmed just before: the list shown so far stays.
      setError(kRetryLongText);
      setStatus(kRetryShortText);
    } else if (isTransient(error)) {
      clearCaptureSources();
      publish(screenPermission_, PermissionState::denied, &RecorderAppModel::screenPermissionChanged);
      setError(kDeniedLongText);
      setStatus(kDeniedShortText);
    } else {
      clearCaptureSources();
      setError(errorDescription(error));
      setStatus(kFailedText);
    }
    setBusy(false);
    finish(done);
  });
}

void RecorderAppModel::loadAvailableSources(std::size_t attempt, SourcesLoaded loaded) {
  const auto list = [this, attempt, loaded = std::move(loaded)] {
    jobs_.run([this, attempt, loaded, catalog = collaborators_.sourceCatalog](std::stop_token) -> RecorderJobs::MainThreadStep {
      std::vector<CaptureSourceOption> sources;
      std::exception_ptr error;
      try {
        sources = catalog->loadSources();
      } catch (...) {
        error = std::current_exception();
      }
      return [this, attempt, loaded, sources = std::move(sources), error]() mutable {
        if (error && isTransient(error) && attempt + 1 < kSourceLoadRetryDelays.size()) {
          loadAvailableSources(attempt + 1, loaded);
          return;
        }
        loaded(std::move(sources), error);
      };
    });
  };
  const std::chrono::nanoseconds wait = kSourceLoadRetryDelays[attempt];
  if (wait > std::chrono::nanoseconds{0}) {
    afterDelay(wait, list);
  } else {
    list();
  }
}

void RecorderAppModel::refreshPermissionStates(Done done) {
  jobs_.run([this, screen = collaborators_.screenPermissionProvider, microphone = microphoneAuthorization_,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool screenAccess = screen->hasAccess();
    const MicrophoneAuthorizationStatus status = microphone->authorizationStatus();
    return [this, screenAccess, status, done] {
      publish(screenPermission_, screenAccess ? PermissionState::granted : PermissionState::unknown,
              &RecorderAppModel::screenPermissionChanged);
      PermissionState microphoneState = PermissionState::unknown;
      if (status == MicrophoneAuthorizationStatus::authorized) microphoneState = PermissionState::granted;
      if (status == MicrophoneAuthorizationStatus::denied) microphoneState = PermissionState::denied;
      publish(microphonePermission_, microphoneState, &RecorderAppModel::microphonePermissionChanged);
      finish(done);
    };
  });
}

void RecorderAppModel::requestScreenPermission(Done done) {
  assertMainThread(kOwner);
  jobs_.run([this, provider = collaborators_.screenPermissionProvider,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool granted = provider->requestAccessIfNeeded();
    return [this, granted, done] {
      publish(screenPermission_, granted ? PermissionState::granted : PermissionState::denied,
              &RecorderAppModel::screenPermissionChanged);
      if (!granted) {
        clearCaptureSources();
        setError(kDeniedLongText);
        setStatus(kDeniedShortText);
        finish(done);
        return;
      }
      setError(QString());
      refreshSources(done);
    };
  });
}

void RecorderAppModel::requestMicrophonePermission(Done done) {
  assertMainThread(kOwner);
  jobs_.run([this, provider = collaborators_.microphonePermissionProvider,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool granted = provider->requestAccessIfNeeded();
    return [this, granted, done] {
      publish(microphonePermission_, granted ? PermissionState::granted : PermissionState::denied,
              &RecorderAppModel::microphonePermissionChanged);
      setStatus(granted ? QStringLiteral("Microphone permission granted.")
                        : QStringLiteral("Microphone permission denied."));
      finish(done);
    };
  });
}

void RecorderAppModel::openScreenRecordingSettings() {
  assertMainThread(kOwner);
  setStatus(QStringLiteral("Zividadaz records the screen through X11: log in to an X11 session."));
}

void RecorderAppModel::openMicrophoneSettings() {
  assertMainThread(kOwner);
  setStatus(QStringLiteral("Check that PulseAudio or PipeWire runs and a microphone is connected."));
}

void RecorderAppModel::clearCaptureSources() {
  publish(availableSources_, std::vector<CaptureSourceOption>{}, &RecorderAppModel::availableSourcesChanged);
  setSelectedSourceID(QStringLiteral(""));
}

void RecorderAppModel::reconcileLauncherSelectionAfterSourceRefresh() {
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    if (selectedAreaSelection_) {
      for (const CaptureSourceOption& source : availableSources_) {
        const auto* display = std::get_if<RecordingTarget::Display>(&source.target.value);
        if (source.kind == CaptureSourceOption::Kind::display && display != nullptr &&
            display->displayID == selectedAreaSelection_->displayID) {
          return;
        }
      }
    }
    setSelectedAreaSelection(std::nullopt);
    setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  } else if (!selectedSourceID_.isEmpty() && selectedSource()) {
    return;
  }
  setSelectedSourceID(availableSources_.empty() ? QStringLiteral("")
                                                : QString::fromStdString(availableSources_.front().id));
}

void RecorderAppModel::refreshSelectableApplications() {
  std::vector<RecordingLauncherSelectableApplication> applications;
  for (const CaptureSourceOption& source : availableSources_) {
    if (!source.applicationName || source.applicationName->empty()) continue;
    RecordingLauncherSelectableApplication application{*source.applicationName, source.bundleIdentifier};
    // A few hundred windows at most: a linear look per window is cheaper than a hash set.
    if (std::find(applications.begin(), applications.end(), application) == applications.end()) {
      applications.push_back(std::move(application));
    }
  }
  const NameCollator collator;
  sortStably(applications, [&](const RecordingLauncherSelectableApplication& a,
                               const RecordingLauncherSelectableApplication& b) {
    return collator.ascending(a.name, b.name);
  });
  publish(availableSystemAudioApplications_, std::move(applications),
          &RecorderAppModel::availableSystemAudioApplicationsChanged);
}

}  // namespace zividadaz::app
