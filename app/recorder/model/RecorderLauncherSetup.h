#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/model/RecorderRoleContext.h"
#include "app/recorder/stores/RecordingLauncherSnapshot.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// The recorder's launcher setup: the setup fields and the rule each runs on a change, the armed
// source, named presets, the six recent targets, the teleprompter, and when the launcher state is
// saved. Each field signals on every assignment, also of an equal value; a real change runs the
// field's rule and saves the launcher state. Main thread only; it runs no job.
class RecorderLauncherSetup final : public QObject {
  Q_OBJECT

 public:
  // What the setup asks of the rest of the recorder.
  struct Hooks {
    // The capture sources listed now.
    std::function<const std::vector<CaptureSourceOption>&()> sources;
    // A take is recorded, started or stopped: its setup stays what is recorded.
    std::function<bool()> isLocked;
    // A countdown or a recording runs: the teleprompter may show.
    std::function<bool()> isLive;
  };

  RecorderLauncherSetup(RecorderRoleContext context, Hooks hooks);

  std::optional<CaptureSourceOption> selectedSource() const;
  std::optional<CaptureSourceOption> armedCaptureSource() const;
  void selectAreaCapture(const RecordingLauncherAreaSelection& area);
  void clearAreaCapture();
  void applyRecentLauncherTarget(const std::string& id);
  void saveLauncherPreset(const QString& name);
  void applyLauncherPreset(const Uuid& id);
  void setSystemAudioExclusion(const std::optional<std::string>& bundleID, bool isExcluded);
  void recordSuccessfulLauncherStart(const CaptureSourceOption& source);

  void setSelectedCaptureMode(RecordingLauncherCaptureMode mode);
  void setSelectedSourceID(const QString& id);
  void setSelectedAreaSelection(std::optional<RecordingLauncherAreaSelection> area);
  void setIncludeSystemAudio(bool include);
  void setIncludeMicrophone(bool include);
  void setIncludeCamera(bool include);
  // Kept sorted (by code unit) without duplicates.
  void setExcludedSystemAudioBundleIDs(const QStringList& bundleIDs);
  void setSpeakerNotes(const QString& notes);
  void setShowsTeleprompter(bool shows);

  // The stored launcher state, published and applied without saving it back.
  void restore(RecordingLauncherSnapshot snapshot);
  // While held (during start-up), no change saves the launcher state.
  void holdSaving(bool held) { isSavingHeld_ = held; }
  // Keeps the selection consistent with the sources listed now.
  void reconcileWithSources();
  // Shows, updates or dismisses the teleprompter as the notes and the recorder's state say.
  void refreshTeleprompterIfNeeded();

  const std::vector<RecordingLauncherPreset>& recordingLauncherPresets() const { return recordingLauncherPresets_; }
  const std::vector<RecordingLauncherRecentTarget>& recentLaunchTargets() const { return recentLaunchTargets_; }
  RecordingLauncherCaptureMode selectedCaptureMode() const { return selectedCaptureMode_; }
  QString selectedSourceID() const { return selectedSourceID_; }
  const std::optional<RecordingLauncherAreaSelection>& selectedAreaSelection() const { return selectedAreaSelection_; }
  bool includeSystemAudio() const { return includeSystemAudio_; }
  bool includeMicrophone() const { return includeMicrophone_; }
  bool includeCamera() const { return includeCamera_; }
  QStringList excludedSystemAudioBundleIDs() const { return excludedSystemAudioBundleIDs_; }
  QString speakerNotes() const { return speakerNotes_; }
  bool showsTeleprompter() const { return showsTeleprompter_; }

 signals:
  void recordingLauncherPresetsChanged();
  void recentLaunchTargetsChanged();
  void selectedCaptureModeChanged();
  void selectedSourceIDChanged();
  void selectedAreaSelectionChanged();
  void includeSystemAudioChanged();
  void includeMicrophoneChanged();
  void includeCameraChanged();
  void excludedSystemAudioBundleIDsChanged();
  void speakerNotesChanged();
  void showsTeleprompterChanged();

 private:
  static constexpr const char* kOwner = "RecorderLauncherSetup";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecorderLauncherSetup::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  RecordingLauncherSetup currentLauncherSetup() const;
  void applyLauncherSetup(const RecordingLauncherSetup& setup);
  void persistLauncherStateIfReady();

  RecorderRoleContext context_;
  Hooks hooks_;

  std::vector<RecordingLauncherPreset> recordingLauncherPresets_;
  std::vector<RecordingLauncherRecentTarget> recentLaunchTargets_;
  RecordingLauncherCaptureMode selectedCaptureMode_ = RecordingLauncherCaptureMode::source;
  QString selectedSourceID_{""};
  std::optional<RecordingLauncherAreaSelection> selectedAreaSelection_;
  bool includeSystemAudio_ = false;
  bool includeMicrophone_ = false;
  bool includeCamera_ = false;
  QStringList excludedSystemAudioBundleIDs_;
  QString speakerNotes_{""};
  bool showsTeleprompter_ = false;

  bool isSavingHeld_ = false;
  bool isRestoringLauncherState_ = false;
};

}  // namespace zividadaz::app
