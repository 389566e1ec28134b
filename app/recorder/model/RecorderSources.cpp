#include "app/recorder/model/RecorderSources.h"

#include <algorithm>
#include <utility>

#include "app/recorder/capture/TransientCaptureSourceError.h"
#include "app/support/ErrorText.h"
#include "app/support/MainThread.h"
#include "engine/support/text/NameCollator.h"
#include "engine/support/values/StableSort.h"

namespace zividadaz::app {

namespace {

using PermissionState = RecorderPermissionState;

const QString kRequiredText =
    QStringLiteral("Screen recording permission is required before Zividadaz can list displays and windows.");
const QString kGrantText = QStringLiteral("Grant screen recording permission to load capture sources.");
// Linux grants screen capture to any client of an X11 display; a Wayland session gives none.
const QString kDeniedLongText =
    QStringLiteral("Screen recording permission is denied. Zividadaz needs an X11 session with access to the display.");
const QString kDeniedShortText =
    QStringLiteral("Screen recording permission denied. Log in to an X11 session to allow access.");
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

RecorderSources::RecorderSources(RecorderRoleContext context, RecorderLauncherSetup& setup)
    : context_(context), setup_(setup) {}

void RecorderSources::afterDelay(std::chrono::nanoseconds delay, std::function<void()> callback) {
  const std::uint64_t number = nextDelay_++;
  delays_.emplace(number,
                  context_.collaborators.scheduler->schedule(delay, [this, number, callback = std::move(callback)] {
                    // Moved out first: erasing the wait destroys this lambda.
                    std::function<void()> run = callback;
                    delays_.erase(number);
                    run();
                  }));
}

void RecorderSources::publishListed(std::vector<CaptureSourceOption> sources) {
  publish(availableSources_, std::move(sources), &RecorderSources::availableSourcesChanged);
  setup_.reconcileWithSources();
  refreshSelectableApplications();
}

void RecorderSources::refresh(RecorderDone done) {
  assertMainThread(kOwner);
  context_.status.setBusy(true);
  context_.jobs.run([this, provider = context_.collaborators.screenPermissionProvider,
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool hasAccess = provider->hasAccess();
    return [this, hasAccess, done] { refreshWithAccess(hasAccess, done); };
  });
}

void RecorderSources::refreshWithAccess(bool hasAccess, RecorderDone done) {
  if (!hasAccess) {
    if (screenPermission_ != PermissionState::denied) {
      publish(screenPermission_, PermissionState::unknown, &RecorderSources::screenPermissionChanged);
    }
    clear();
    refreshSelectableApplications();
    const bool denied = screenPermission_ == PermissionState::denied;
    context_.status.setError(denied ? kDeniedLongText : kRequiredText);
    context_.status.setStatus(denied ? kDeniedShortText : kGrantText);
    context_.status.setBusy(false);
    finishRecorderStep(done);
    return;
  }
  publish(screenPermission_, PermissionState::granted, &RecorderSources::screenPermissionChanged);
  load(0, [this, done](std::vector<CaptureSourceOption> sources, std::exception_ptr error) {
    if (!error) {
      const bool listed = !sources.empty();
      publishListed(std::move(sources));
      context_.status.setStatus(listed ? QStringLiteral("Loaded %1 capture source(s).").arg(availableSources_.size())
                                       : kNoneListedText);
      context_.status.setError(QString());
    } else if (isTransient(error) && screenPermission_ == PermissionState::granted) {
      // Access was confirmed just before: the list shown so far stays.
      context_.status.setError(kRetryLongText);
      context_.status.setStatus(kRetryShortText);
    } else if (isTransient(error)) {
      clear();
      publish(screenPermission_, PermissionState::denied, &RecorderSources::screenPermissionChanged);
      context_.status.setError(kDeniedLongText);
      context_.status.setStatus(kDeniedShortText);
    } else {
      clear();
      context_.status.setError(errorText(error));
      context_.status.setStatus(kFailedText);
    }
    context_.status.setBusy(false);
    finishRecorderStep(done);
  });
}

void RecorderSources::load(std::size_t attempt, Loaded loaded) {
  const auto list = [this, attempt, loaded = std::move(loaded)] {
    context_.jobs.run([this, attempt, loaded, catalog = context_.collaborators.sourceCatalog](
                          std::stop_token) -> RecorderJobs::MainThreadStep {
      std::vector<CaptureSourceOption> sources;
      std::exception_ptr error;
      try {
        sources = catalog->loadSources();
      } catch (...) {
        error = std::current_exception();
      }
      return [this, attempt, loaded, sources = std::move(sources), error]() mutable {
        if (error && isTransient(error) && attempt + 1 < kRetryDelays.size()) {
          load(attempt + 1, loaded);
          return;
        }
        loaded(std::move(sources), error);
      };
    });
  };
  const std::chrono::nanoseconds wait = kRetryDelays[attempt];
  if (wait > std::chrono::nanoseconds{0}) {
    afterDelay(wait, list);
  } else {
    list();
  }
}

void RecorderSources::relist() {
  assertMainThread(kOwner);
  if (screenPermission_ != PermissionState::granted) return;
  if (isRelisting_) {
    relistsAgain_ = true;
    return;
  }
  isRelisting_ = true;
  load(0, [this](std::vector<CaptureSourceOption> sources, std::exception_ptr error) {
    isRelisting_ = false;
    // Access may have gone while it listed; the refresh that finds that says so.
    // An unchanged list is not published again: the launcher and the picker keep still.
    if (!error && screenPermission_ == PermissionState::granted && sources != availableSources_) {
      publishListed(std::move(sources));
    }
    if (std::exchange(relistsAgain_, false)) relist();
  });
}

void RecorderSources::refreshPermissionStates(RecorderDone done) {
  context_.jobs.run([this, screen = context_.collaborators.screenPermissionProvider,
                     microphone = context_.collaborators.microphoneAuthorization,
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool screenAccess = screen->hasAccess();
    const MicrophoneAuthorizationStatus status = microphone->authorizationStatus();
    return [this, screenAccess, status, done] {
      publish(screenPermission_, screenAccess ? PermissionState::granted : PermissionState::unknown,
              &RecorderSources::screenPermissionChanged);
      PermissionState microphoneState = PermissionState::unknown;
      if (status == MicrophoneAuthorizationStatus::authorized) microphoneState = PermissionState::granted;
      if (status == MicrophoneAuthorizationStatus::denied) microphoneState = PermissionState::denied;
      publish(microphonePermission_, microphoneState, &RecorderSources::microphonePermissionChanged);
      finishRecorderStep(done);
    };
  });
}

void RecorderSources::requestScreenPermission(RecorderDone done) {
  assertMainThread(kOwner);
  context_.jobs.run([this, provider = context_.collaborators.screenPermissionProvider,
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool granted = provider->requestAccessIfNeeded();
    return [this, granted, done] {
      publish(screenPermission_, granted ? PermissionState::granted : PermissionState::denied,
              &RecorderSources::screenPermissionChanged);
      if (!granted) {
        clear();
        context_.status.setError(kDeniedLongText);
        context_.status.setStatus(kDeniedShortText);
        finishRecorderStep(done);
        return;
      }
      context_.status.setError(QString());
      refresh(done);
    };
  });
}

void RecorderSources::requestMicrophonePermission(RecorderDone done) {
  assertMainThread(kOwner);
  context_.jobs.run([this, provider = context_.collaborators.microphonePermissionProvider,
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    const bool granted = provider->requestAccessIfNeeded();
    return [this, granted, done] {
      publish(microphonePermission_, granted ? PermissionState::granted : PermissionState::denied,
              &RecorderSources::microphonePermissionChanged);
      context_.status.setStatus(granted ? QStringLiteral("Microphone permission granted.")
                                        : QStringLiteral("Microphone permission denied."));
      finishRecorderStep(done);
    };
  });
}

void RecorderSources::openScreenRecordingSettings() {
  assertMainThread(kOwner);
  context_.status.setStatus(QStringLiteral("Zividadaz records the screen through X11: log in to an X11 session."));
}

void RecorderSources::openMicrophoneSettings() {
  assertMainThread(kOwner);
  context_.status.setStatus(QStringLiteral("Check that PulseAudio or PipeWire runs and a microphone is connected."));
}

void RecorderSources::clear() {
  publish(availableSources_, std::vector<CaptureSourceOption>{}, &RecorderSources::availableSourcesChanged);
  setup_.setSelectedSourceID(QStringLiteral(""));
}

void RecorderSources::refreshSelectableApplications() {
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
  sortStably(applications,
             [&](const RecordingLauncherSelectableApplication& a, const RecordingLauncherSelectableApplication& b) {
               return collator.ascending(a.name, b.name);
             });
  publish(availableSystemAudioApplications_, std::move(applications),
          &RecorderSources::availableSystemAudioApplicationsChanged);
}

}  // namespace zividadaz::app
