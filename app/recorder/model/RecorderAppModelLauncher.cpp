// The recorder model's launcher setup: the setup fields and the rule each runs on a change, the
// armed source, named presets, recent targets, the teleprompter and when the launcher state is
// saved.
#include <algorithm>
#include <utility>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr std::size_t kMaxRecentTargets = 6;

QStringList normalizedBundleIDs(QStringList bundleIDs) {
  std::sort(bundleIDs.begin(), bundleIDs.end());
  bundleIDs.erase(std::unique(bundleIDs.begin(), bundleIDs.end()), bundleIDs.end());
  return bundleIDs;
}

// `text` with every " Area" taken out: the display name inside an armed area's title.
std::string withoutAreaSuffix(std::string text) {
  constexpr std::string_view kSuffix = " Area";
  for (std::size_t at = text.find(kSuffix); at != std::string::npos; at = text.find(kSuffix, at)) {
    text.erase(at, kSuffix.size());
  }
  return text;
}

}  // namespace

std::optional<CaptureSourceOption> RecorderAppModel::selectedSource() const {
  const std::string id = selectedSourceID_.toStdString();
  if (id.empty()) return std::nullopt;
  const auto found = std::find_if(availableSources_.begin(), availableSources_.end(),
                                  [&](const CaptureSourceOption& source) { return source.id == id; });
  if (found == availableSources_.end()) return std::nullopt;
  return *found;
}

std::optional<CaptureSourceOption> RecorderAppModel::armedCaptureSource() const {
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::source) return selectedSource();
  if (!selectedAreaSelection_) return std::nullopt;
  const RecordingLauncherAreaSelection& area = *selectedAreaSelection_;
  CaptureSourceOption option;
  option.id = area.stableIdentifier();
  option.kind = CaptureSourceOption::Kind::area;
  option.title = area.displayName + " Area";
  option.subtitle = area.subtitle();
  option.target = RecordingTarget::area(area.displayID, area.rect);
  option.captureBounds = area.rect;
  return option;
}

void RecorderAppModel::selectAreaCapture(const RecordingLauncherAreaSelection& area) {
  assertMainThread(kOwner);
  setSelectedAreaSelection(area);
  setSelectedCaptureMode(RecordingLauncherCaptureMode::area);
  setStatus(QStringLiteral("Area capture armed: ") + QString::fromStdString(area.subtitle()));
}

void RecorderAppModel::clearAreaCapture() {
  assertMainThread(kOwner);
  setSelectedAreaSelection(std::nullopt);
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  }
}

void RecorderAppModel::applyRecentLauncherTarget(const std::string& id) {
  assertMainThread(kOwner);
  // The setup of a take being recorded (or started, or stopped) stays what is recorded.
  if (isRecording_ || isBusy_) return;
  const auto found = std::find_if(recentLaunchTargets_.begin(), recentLaunchTargets_.end(),
                                  [&](const RecordingLauncherRecentTarget& target) { return target.id == id; });
  if (found == recentLaunchTargets_.end()) return;
  const RecordingLauncherRecentTarget target = *found;
  if (target.captureMode == RecordingLauncherCaptureMode::area) {
    if (target.areaSelection) selectAreaCapture(*target.areaSelection);
    return;
  }
  setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  setSelectedSourceID(QString::fromStdString(target.sourceID.value_or("")));
}

void RecorderAppModel::saveLauncherPreset(const QString& name) {
  assertMainThread(kOwner);
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) {
    setStatus(QStringLiteral("Preset name is required."));
    return;
  }
  const auto date = collaborators_.now();
  RecordingLauncherSetup setup = currentLauncherSetup();
  std::vector<RecordingLauncherPreset> presets = recordingLauncherPresets_;
  const auto found = std::find_if(presets.begin(), presets.end(), [&](const RecordingLauncherPreset& preset) {
    return QString::fromStdString(preset.name).compare(trimmed, Qt::CaseInsensitive) == 0;
  });
  if (found != presets.end()) {
    found->setup = std::move(setup);
    found->updatedAt = date;
  } else {
    presets.insert(presets.begin(),
                   RecordingLauncherPreset{Uuid::random(), trimmed.toStdString(), std::move(setup), date});
  }
  // The launcher document's one order: newest first, equal dates by name as the user's language sorts.
  publish(recordingLauncherPresets_, RecordingLauncherSnapshot::make(std::move(presets), {}, std::nullopt).presets,
          &RecorderAppModel::recordingLauncherPresetsChanged);
  persistLauncherStateIfReady();
  setStatus(QStringLiteral("Saved preset: ") + trimmed);
}

void RecorderAppModel::applyLauncherPreset(const Uuid& id) {
  assertMainThread(kOwner);
  const auto found = std::find_if(recordingLauncherPresets_.begin(), recordingLauncherPresets_.end(),
                                  [&](const RecordingLauncherPreset& preset) { return preset.id == id; });
  if (found == recordingLauncherPresets_.end()) return;
  const RecordingLauncherPreset preset = *found;
  applyLauncherSetup(preset.setup);
  setStatus(QStringLiteral("Preset armed: ") + QString::fromStdString(preset.name));
}

void RecorderAppModel::setSystemAudioExclusion(const std::optional<std::string>& bundleID, bool isExcluded) {
  assertMainThread(kOwner);
  if (!bundleID || bundleID->empty()) return;
  QStringList bundleIDs = excludedSystemAudioBundleIDs_;
  const QString id = QString::fromStdString(*bundleID);
  bundleIDs.removeAll(id);
  if (isExcluded) bundleIDs.append(id);
  setExcludedSystemAudioBundleIDs(normalizedBundleIDs(std::move(bundleIDs)));
}

// --- Setup fields and their rules ---

void RecorderAppModel::setSelectedCaptureMode(RecordingLauncherCaptureMode mode) {
  const bool changed = mode != selectedCaptureMode_;
  publish(selectedCaptureMode_, mode, &RecorderAppModel::selectedCaptureModeChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderAppModel::setSelectedCaptureModeText(const QString& mode) {
  const std::optional<RecordingLauncherCaptureMode> parsed = fromRaw<RecordingLauncherCaptureMode>(mode.toStdString());
  if (parsed) setSelectedCaptureMode(*parsed);
}

void RecorderAppModel::setSelectedSourceID(const QString& id) {
  const bool changed = id != selectedSourceID_;
  publish(selectedSourceID_, id, &RecorderAppModel::selectedSourceIDChanged);
  if (!changed) return;
  if (!id.isEmpty() && selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  }
  persistLauncherStateIfReady();
}

void RecorderAppModel::setSelectedAreaSelection(std::optional<RecordingLauncherAreaSelection> area) {
  const bool changed = area != selectedAreaSelection_;
  publish(selectedAreaSelection_, std::move(area), &RecorderAppModel::selectedAreaSelectionChanged);
  if (!changed) return;
  if (selectedAreaSelection_ && selectedCaptureMode_ != RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::area);
  }
  persistLauncherStateIfReady();
}

void RecorderAppModel::setIncludeSystemAudio(bool include) {
  const bool changed = include != includeSystemAudio_;
  publish(includeSystemAudio_, include, &RecorderAppModel::includeSystemAudioChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderAppModel::setIncludeMicrophone(bool include) {
  const bool changed = include != includeMicrophone_;
  publish(includeMicrophone_, include, &RecorderAppModel::includeMicrophoneChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderAppModel::setIncludeCamera(bool include) {
  const bool changed = include != includeCamera_;
  publish(includeCamera_, include, &RecorderAppModel::includeCameraChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderAppModel::setExcludedSystemAudioBundleIDs(const QStringList& bundleIDs) {
  const QStringList previous = excludedSystemAudioBundleIDs_;
  publish(excludedSystemAudioBundleIDs_, bundleIDs, &RecorderAppModel::excludedSystemAudioBundleIDsChanged);
  QStringList normalized = normalizedBundleIDs(bundleIDs);
  if (normalized != bundleIDs) {
    // The normalized list's own run saves.
    setExcludedSystemAudioBundleIDs(normalized);
  } else if (bundleIDs != previous) {
    persistLauncherStateIfReady();
  }
}

void RecorderAppModel::setSpeakerNotes(const QString& notes) {
  const bool changed = notes != speakerNotes_;
  publish(speakerNotes_, notes, &RecorderAppModel::speakerNotesChanged);
  if (!changed) return;
  persistLauncherStateIfReady();
  refreshTeleprompterIfNeeded();
}

void RecorderAppModel::setShowsTeleprompter(bool shows) {
  const bool changed = shows != showsTeleprompter_;
  publish(showsTeleprompter_, shows, &RecorderAppModel::showsTeleprompterChanged);
  if (!changed) return;
  persistLauncherStateIfReady();
  refreshTeleprompterIfNeeded();
}

// --- Setups, recents, saving ---

RecordingLauncherSetup RecorderAppModel::currentLauncherSetup() const {
  RecordingLauncherSetup setup;
  setup.captureMode = selectedCaptureMode_;
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::source) {
    setup.selectedSourceID = selectedSourceID_.toStdString();
  } else {
    setup.selectedArea = selectedAreaSelection_;
  }
  setup.includeSystemAudio = includeSystemAudio_;
  setup.includeMicrophone = includeMicrophone_;
  setup.includeCamera = includeCamera_;
  for (const QString& id : normalizedBundleIDs(excludedSystemAudioBundleIDs_)) {
    setup.excludedApplicationBundleIDs.push_back(id.toStdString());
  }
  setup.speakerNotes = speakerNotes_.toStdString();
  setup.showsTeleprompter = showsTeleprompter_;
  return setup;
}

void RecorderAppModel::applyLauncherSetup(const RecordingLauncherSetup& setup) {
  isRestoringLauncherState_ = true;
  setSelectedCaptureMode(setup.captureMode);
  setSelectedSourceID(setup.selectedSourceID ? QString::fromStdString(*setup.selectedSourceID) : selectedSourceID_);
  setSelectedAreaSelection(setup.selectedArea);
  setIncludeSystemAudio(setup.includeSystemAudio);
  setIncludeMicrophone(setup.includeMicrophone);
  setIncludeCamera(setup.includeCamera);
  QStringList bundleIDs;
  for (const std::string& id : setup.excludedApplicationBundleIDs) bundleIDs.append(QString::fromStdString(id));
  setExcludedSystemAudioBundleIDs(normalizedBundleIDs(std::move(bundleIDs)));
  setSpeakerNotes(QString::fromStdString(setup.speakerNotes));
  setShowsTeleprompter(setup.showsTeleprompter);
  isRestoringLauncherState_ = false;
}

void RecorderAppModel::recordSuccessfulLauncherStart(const CaptureSourceOption& source) {
  assertMainThread(kOwner);
  const auto date = collaborators_.now();
  RecordingLauncherRecentTarget recent;
  if (const auto* area = std::get_if<RecordingTarget::Area>(&source.target.value)) {
    RecordingLauncherAreaSelection selection{area->displayID, withoutAreaSuffix(source.title), area->rect.standardized()};
    recent = {selection.stableIdentifier(), source.title, source.subtitle, RecordingLauncherCaptureMode::area,
              std::nullopt, selection, date};
  } else {
    recent = {source.id, source.title, source.subtitle, RecordingLauncherCaptureMode::source, source.id,
              std::nullopt, date};
  }
  std::vector<RecordingLauncherRecentTarget> recents = recentLaunchTargets_;
  std::erase_if(recents, [&](const RecordingLauncherRecentTarget& target) { return target.id == recent.id; });
  recents.insert(recents.begin(), std::move(recent));
  if (recents.size() > kMaxRecentTargets) recents.resize(kMaxRecentTargets);
  publish(recentLaunchTargets_, std::move(recents), &RecorderAppModel::recentLaunchTargetsChanged);
  persistLauncherStateIfReady();
}

void RecorderAppModel::persistLauncherStateIfReady() {
  if (isBootstrapping_ || isRestoringLauncherState_) return;
  try {
    collaborators_.launcherStore->save(
        RecordingLauncherSnapshot::make(recordingLauncherPresets_, recentLaunchTargets_, currentLauncherSetup()));
  } catch (...) {
    // The state in memory is what counts; the next change saves again.
  }
}

void RecorderAppModel::refreshTeleprompterIfNeeded() {
  const QString notes = speakerNotes_.trimmed();
  TeleprompterControlling& teleprompter = *collaborators_.teleprompterController;
  if (showsTeleprompter_ && !notes.isEmpty() && (countdownRemainingSeconds_ || isRecording_)) {
    teleprompter.present(notes.toStdString());
    teleprompter.update(notes.toStdString());
  } else {
    teleprompter.dismiss();
  }
}

}  // namespace zividadaz::app
