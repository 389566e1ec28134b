#include "app/recorder/model/RecorderLauncherSetup.h"

#include <algorithm>
#include <utility>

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

RecorderLauncherSetup::RecorderLauncherSetup(RecorderRoleContext context, Hooks hooks)
    : context_(context), hooks_(std::move(hooks)) {}

std::optional<CaptureSourceOption> RecorderLauncherSetup::selectedSource() const {
  const std::vector<CaptureSourceOption>& sources = hooks_.sources();
  const std::string id = selectedSourceID_.toStdString();
  if (id.empty()) return std::nullopt;
  const auto found =
      std::find_if(sources.begin(), sources.end(), [&](const CaptureSourceOption& source) { return source.id == id; });
  if (found == sources.end()) return std::nullopt;
  return *found;
}

std::optional<CaptureSourceOption> RecorderLauncherSetup::armedCaptureSource() const {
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

void RecorderLauncherSetup::selectAreaCapture(const RecordingLauncherAreaSelection& area) {
  assertMainThread(kOwner);
  setSelectedAreaSelection(area);
  setSelectedCaptureMode(RecordingLauncherCaptureMode::area);
  context_.status.setStatus(QStringLiteral("Area capture armed: ") + QString::fromStdString(area.subtitle()));
}

void RecorderLauncherSetup::clearAreaCapture() {
  assertMainThread(kOwner);
  setSelectedAreaSelection(std::nullopt);
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  }
}

void RecorderLauncherSetup::applyRecentLauncherTarget(const std::string& id) {
  assertMainThread(kOwner);
  // The setup of a take being recorded (or started, or stopped) stays what is recorded.
  if (hooks_.isLocked()) return;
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

void RecorderLauncherSetup::saveLauncherPreset(const QString& name) {
  assertMainThread(kOwner);
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) {
    context_.status.setStatus(QStringLiteral("Preset name is required."));
    return;
  }
  const auto date = context_.collaborators.now();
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
          &RecorderLauncherSetup::recordingLauncherPresetsChanged);
  persistLauncherStateIfReady();
  context_.status.setStatus(QStringLiteral("Saved preset: ") + trimmed);
}

void RecorderLauncherSetup::applyLauncherPreset(const Uuid& id) {
  assertMainThread(kOwner);
  const auto found = std::find_if(recordingLauncherPresets_.begin(), recordingLauncherPresets_.end(),
                                  [&](const RecordingLauncherPreset& preset) { return preset.id == id; });
  if (found == recordingLauncherPresets_.end()) return;
  const RecordingLauncherPreset preset = *found;
  applyLauncherSetup(preset.setup);
  context_.status.setStatus(QStringLiteral("Preset armed: ") + QString::fromStdString(preset.name));
}

void RecorderLauncherSetup::setSystemAudioExclusion(const std::optional<std::string>& bundleID, bool isExcluded) {
  assertMainThread(kOwner);
  if (!bundleID || bundleID->empty()) return;
  QStringList bundleIDs = excludedSystemAudioBundleIDs_;
  const QString id = QString::fromStdString(*bundleID);
  bundleIDs.removeAll(id);
  if (isExcluded) bundleIDs.append(id);
  setExcludedSystemAudioBundleIDs(normalizedBundleIDs(std::move(bundleIDs)));
}

// --- Setup fields and their rules ---

void RecorderLauncherSetup::setSelectedCaptureMode(RecordingLauncherCaptureMode mode) {
  const bool changed = mode != selectedCaptureMode_;
  publish(selectedCaptureMode_, mode, &RecorderLauncherSetup::selectedCaptureModeChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setSelectedSourceID(const QString& id) {
  const bool changed = id != selectedSourceID_;
  publish(selectedSourceID_, id, &RecorderLauncherSetup::selectedSourceIDChanged);
  if (!changed) return;
  if (!id.isEmpty() && selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  }
  persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setSelectedAreaSelection(std::optional<RecordingLauncherAreaSelection> area) {
  const bool changed = area != selectedAreaSelection_;
  publish(selectedAreaSelection_, std::move(area), &RecorderLauncherSetup::selectedAreaSelectionChanged);
  if (!changed) return;
  if (selectedAreaSelection_ && selectedCaptureMode_ != RecordingLauncherCaptureMode::area) {
    setSelectedCaptureMode(RecordingLauncherCaptureMode::area);
  }
  persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setIncludeSystemAudio(bool include) {
  const bool changed = include != includeSystemAudio_;
  publish(includeSystemAudio_, include, &RecorderLauncherSetup::includeSystemAudioChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setIncludeMicrophone(bool include) {
  const bool changed = include != includeMicrophone_;
  publish(includeMicrophone_, include, &RecorderLauncherSetup::includeMicrophoneChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setIncludeCamera(bool include) {
  const bool changed = include != includeCamera_;
  publish(includeCamera_, include, &RecorderLauncherSetup::includeCameraChanged);
  if (changed) persistLauncherStateIfReady();
}

void RecorderLauncherSetup::setExcludedSystemAudioBundleIDs(const QStringList& bundleIDs) {
  const QStringList previous = excludedSystemAudioBundleIDs_;
  publish(excludedSystemAudioBundleIDs_, bundleIDs, &RecorderLauncherSetup::excludedSystemAudioBundleIDsChanged);
  QStringList normalized = normalizedBundleIDs(bundleIDs);
  if (normalized != bundleIDs) {
    // The normalized list's own run saves.
    setExcludedSystemAudioBundleIDs(normalized);
  } else if (bundleIDs != previous) {
    persistLauncherStateIfReady();
  }
}

void RecorderLauncherSetup::setSpeakerNotes(const QString& notes) {
  const bool changed = notes != speakerNotes_;
  publish(speakerNotes_, notes, &RecorderLauncherSetup::speakerNotesChanged);
  if (!changed) return;
  persistLauncherStateIfReady();
  refreshTeleprompterIfNeeded();
}

void RecorderLauncherSetup::setShowsTeleprompter(bool shows) {
  const bool changed = shows != showsTeleprompter_;
  publish(showsTeleprompter_, shows, &RecorderLauncherSetup::showsTeleprompterChanged);
  if (!changed) return;
  persistLauncherStateIfReady();
  refreshTeleprompterIfNeeded();
}

// --- Setups, recents, saving ---

RecordingLauncherSetup RecorderLauncherSetup::currentLauncherSetup() const {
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

void RecorderLauncherSetup::applyLauncherSetup(const RecordingLauncherSetup& setup) {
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

void RecorderLauncherSetup::recordSuccessfulLauncherStart(const CaptureSourceOption& source) {
  assertMainThread(kOwner);
  const auto date = context_.collaborators.now();
  RecordingLauncherRecentTarget recent;
  if (const auto* area = std::get_if<RecordingTarget::Area>(&source.target.value)) {
    RecordingLauncherAreaSelection selection{area->displayID, withoutAreaSuffix(source.title),
                                             area->rect.standardized()};
    recent = {selection.stableIdentifier(),
              source.title,
              source.subtitle,
              RecordingLauncherCaptureMode::area,
              std::nullopt,
              selection,
              date};
  } else {
    recent = {source.id,    source.title, source.subtitle, RecordingLauncherCaptureMode::source, source.id,
              std::nullopt, date};
  }
  std::vector<RecordingLauncherRecentTarget> recents = recentLaunchTargets_;
  std::erase_if(recents, [&](const RecordingLauncherRecentTarget& target) { return target.id == recent.id; });
  recents.insert(recents.begin(), std::move(recent));
  if (recents.size() > kMaxRecentTargets) recents.resize(kMaxRecentTargets);
  publish(recentLaunchTargets_, std::move(recents), &RecorderLauncherSetup::recentLaunchTargetsChanged);
  persistLauncherStateIfReady();
}

void RecorderLauncherSetup::reconcileWithSources() {
  const std::vector<CaptureSourceOption>& sources = hooks_.sources();
  if (selectedCaptureMode_ == RecordingLauncherCaptureMode::area) {
    if (selectedAreaSelection_) {
      for (const CaptureSourceOption& source : sources) {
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
  setSelectedSourceID(sources.empty() ? QStringLiteral("") : QString::fromStdString(sources.front().id));
}

void RecorderLauncherSetup::restore(RecordingLauncherSnapshot snapshot) {
  publish(recordingLauncherPresets_, std::move(snapshot.presets),
          &RecorderLauncherSetup::recordingLauncherPresetsChanged);
  publish(recentLaunchTargets_, std::move(snapshot.recentTargets), &RecorderLauncherSetup::recentLaunchTargetsChanged);
  if (snapshot.lastUsedSetup) applyLauncherSetup(*snapshot.lastUsedSetup);
}

void RecorderLauncherSetup::persistLauncherStateIfReady() {
  if (isSavingHeld_ || isRestoringLauncherState_) return;
  try {
    context_.collaborators.launcherStore->save(
        RecordingLauncherSnapshot::make(recordingLauncherPresets_, recentLaunchTargets_, currentLauncherSetup()));
  } catch (...) {
    // The state in memory is what counts; the next change saves again.
  }
}

void RecorderLauncherSetup::refreshTeleprompterIfNeeded() {
  const QString notes = speakerNotes_.trimmed();
  TeleprompterControlling& teleprompter = *context_.collaborators.teleprompterController;
  if (showsTeleprompter_ && !notes.isEmpty() && hooks_.isLive()) {
    teleprompter.present(notes.toStdString());
    teleprompter.update(notes.toStdString());
  } else {
    teleprompter.dismiss();
  }
}

}  // namespace zividadaz::app
