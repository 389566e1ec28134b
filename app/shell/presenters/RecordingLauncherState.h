#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/stores/RecordingLauncherAreaSelection.h"
#include "app/recorder/stores/RecordingLauncherCaptureMode.h"
#include "app/recorder/stores/RecordingLauncherPreset.h"
#include "app/recorder/stores/RecordingLauncherRecentTarget.h"
#include "app/recorder/stores/RecordingLauncherSelectableApplication.h"

namespace zividadaz::app {

class RecorderAppModel;

// What the recording launcher reads of the recorder model, as plain values taken at one moment:
// the launcher's presenters are pure functions of it. The speaker notes and the teleprompter
// switch are bound to the model directly and are not part of it.
struct RecordingLauncherState {
  RecordingLauncherCaptureMode captureMode = RecordingLauncherCaptureMode::source;
  std::string selectedSourceID;
  std::vector<CaptureSourceOption> availableSources;
  // The model's `selectedSource` and `armedCaptureSource`.
  std::optional<CaptureSourceOption> selectedSource;
  std::optional<CaptureSourceOption> armedCaptureSource;
  std::optional<RecordingLauncherAreaSelection> selectedArea;
  bool includeMicrophone = false;
  bool includeCamera = false;
  bool includeSystemAudio = false;
  std::vector<RecordingLauncherSelectableApplication> systemAudioApplications;
  // Without duplicates (the model keeps them so).
  std::vector<std::string> excludedSystemAudioBundleIDs;
  std::vector<RecordingLauncherPreset> presets;
  std::vector<RecordingLauncherRecentTarget> recentTargets;
  // Recording or counting down.
  bool captureControlsLocked = false;

  // The model's published state. Main thread.
  static RecordingLauncherState capture(const RecorderAppModel& model);

  friend bool operator==(const RecordingLauncherState&, const RecordingLauncherState&) = default;
};

}  // namespace zividadaz::app
