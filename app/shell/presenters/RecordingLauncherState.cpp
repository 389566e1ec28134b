#include "app/shell/presenters/RecordingLauncherState.h"

#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

RecordingLauncherState RecordingLauncherState::capture(const RecorderAppModel& model) {
  assertMainThread("RecordingLauncherState");
  RecordingLauncherState state;
  state.captureMode = model.selectedCaptureMode();
  state.selectedSourceID = model.selectedSourceID().toStdString();
  state.availableSources = model.availableSources();
  state.selectedSource = model.selectedSource();
  state.armedCaptureSource = model.armedCaptureSource();
  state.selectedArea = model.selectedAreaSelection();
  state.includeMicrophone = model.includeMicrophone();
  state.includeCamera = model.includeCamera();
  state.includeSystemAudio = model.includeSystemAudio();
  state.systemAudioApplications = model.availableSystemAudioApplications();
  const QStringList excluded = model.excludedSystemAudioBundleIDs();
  state.excludedSystemAudioBundleIDs.reserve(static_cast<std::size_t>(excluded.size()));
  for (const QString& bundleID : excluded) state.excludedSystemAudioBundleIDs.push_back(bundleID.toStdString());
  state.presets = model.recordingLauncherPresets();
  state.recentTargets = model.recentLaunchTargets();
  state.captureControlsLocked = model.isRecording() || model.countdownRemainingSeconds().has_value();
  return state;
}

}  // namespace zividadaz::app
