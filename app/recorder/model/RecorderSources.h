#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include <QObject>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/model/RecorderLauncherSetup.h"
#include "app/recorder/model/RecorderRoleContext.h"
#include "app/recorder/stores/RecordingLauncherSelectableApplication.h"

namespace zividadaz::app {

// The recorder's view of a permission; `unknown` until asked or known.
enum class RecorderPermissionState { unknown, granted, denied };

// The recorder's capture sources and permissions: listing with retries, the screen and microphone
// permissions, the selection kept consistent with the list, and the applications offered for
// exclusion from the system audio. Each field signals on every assignment, also of an equal value.
// Main thread only; its probes and listings run as the model's jobs, its retry pauses through the
// scheduler, and `dropPendingWaits` (the model's destruction) drops those.
class RecorderSources final : public QObject {
  Q_OBJECT

 public:
  // The wait before each of the three attempts to list the capture sources.
  static constexpr std::array<std::chrono::nanoseconds, 3> kRetryDelays{
      std::chrono::nanoseconds{0}, std::chrono::milliseconds{250}, std::chrono::milliseconds{500}};

  using Loaded = std::function<void(std::vector<CaptureSourceOption> sources, std::exception_ptr error)>;

  RecorderSources(RecorderRoleContext context, RecorderLauncherSetup& setup);

  // Lists the sources when the screen may be recorded, retrying a transient failure twice, keeps
  // the selection consistent with the list and derives the applications offered for exclusion.
  // Reports through the two messages.
  void refresh(RecorderDone done);
  void requestScreenPermission(RecorderDone done);
  void requestMicrophonePermission(RecorderDone done);
  // Asks both permissions without prompting.
  void refreshPermissionStates(RecorderDone done);
  // Lists the sources again for the desktop's windows that came or went: silent (no status,
  // busy flag or error) and only while the screen may be recorded; a failure keeps the list. A
  // call while a listing runs lists once more after it, so the last change is always seen.
  void relist();
  void openScreenRecordingSettings();
  void openMicrophoneSettings();

  // Lists the sources from attempt `attempt` on; `loaded` gets them or the last error.
  void load(std::size_t attempt, Loaded loaded);
  // Publishes `sources` as listed, moves the selection on with them and derives the applications.
  void publishListed(std::vector<CaptureSourceOption> sources);
  void refreshSelectableApplications();
  void setScreenPermission(RecorderPermissionState state) {
    publish(screenPermission_, state, &RecorderSources::screenPermissionChanged);
  }
  void setMicrophonePermission(RecorderPermissionState state) {
    publish(microphonePermission_, state, &RecorderSources::microphonePermissionChanged);
  }
  void dropPendingWaits() { delays_.clear(); }

  const std::vector<CaptureSourceOption>& availableSources() const { return availableSources_; }
  const std::vector<RecordingLauncherSelectableApplication>& availableSystemAudioApplications() const {
    return availableSystemAudioApplications_;
  }
  RecorderPermissionState screenPermission() const { return screenPermission_; }
  RecorderPermissionState microphonePermission() const { return microphonePermission_; }

 signals:
  void availableSourcesChanged();
  void availableSystemAudioApplicationsChanged();
  void screenPermissionChanged();
  void microphonePermissionChanged();

 private:
  static constexpr const char* kOwner = "RecorderSources";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecorderSources::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  void refreshWithAccess(bool hasAccess, RecorderDone done);
  void clear();
  // Runs `callback` on the main thread after `delay`, unless dropped first.
  void afterDelay(std::chrono::nanoseconds delay, std::function<void()> callback);

  RecorderRoleContext context_;
  RecorderLauncherSetup& setup_;

  std::vector<CaptureSourceOption> availableSources_;
  std::vector<RecordingLauncherSelectableApplication> availableSystemAudioApplications_;
  RecorderPermissionState screenPermission_ = RecorderPermissionState::unknown;
  RecorderPermissionState microphonePermission_ = RecorderPermissionState::unknown;

  // Pending retry pauses of source listings, by number; each removes itself when it fires.
  std::map<std::uint64_t, ScheduledWait> delays_;
  std::uint64_t nextDelay_ = 0;
  bool isRelisting_ = false;
  bool relistsAgain_ = false;
};

}  // namespace zividadaz::app
