#include "app/editor/session/EditorSessionModel.h"

#include <algorithm>
#include <cmath>

#include "app/editor/session/FramingBackgroundCatalog.h"
#include "app/editor/session/ExportPresetChoice.h"
#include "app/support/MainThread.h"
#include "engine/session/PlaybackTrim.h"

namespace zividadaz::app {
namespace {

std::string validTrack(const std::string& name) {
  const std::vector<std::string>& options = EditorSessionModel::inspectorTrackOptions();
  return std::find(options.begin(), options.end(), name) != options.end() ? name : options.front();
}

// Sets one switch of the session's preview profile; whether it changed.
bool switchPreviewPerformance(ObservableEditorSession& session, bool PreviewPerformanceProfile::*flag, bool on) {
  PreviewPerformanceProfile profile = session.previewPerformance();
  if (profile.*flag == on) return false;
  profile.*flag = on;
  session.setPreviewPerformance(profile);
  return true;
}

}  // namespace

const std::vector<std::string>& EditorSessionModel::inspectorTrackOptions() {
  static const std::vector<std::string> options{"Zoom",      "Crop",        "Speed",      "Cursor",
                                                "Typing",    "Annotations", "Audio",      "Framing",
                                                "Watermark", "Camera PiP",  "Motion Blur"};
  return options;
}

QStringList EditorSessionModel::inspectorTrackOptionTexts() {
  QStringList texts;
  for (const std::string& option : inspectorTrackOptions()) texts.append(QString::fromStdString(option));
  return texts;
}

EditorSessionModel::EditorSessionModel(std::unique_ptr<ObservableEditorSession> session, QObject* parent)
    : QObject(parent), session_(std::move(session)) {}

EditorSessionModel::~EditorSessionModel() = default;

void EditorSessionModel::assertOnMainThread() const { assertMainThread(kOwner); }

// --- Refresh ---

void EditorSessionModel::refresh(PreviewRebuild rebuild) {
  assertMainThread(kOwner);
  refreshDerivedState(rebuild);
}

void EditorSessionModel::publishSessionState(ExportCapabilitySnapshot capabilities, std::vector<ExportPreset> presets,
                                             std::vector<FramingBackgroundAsset> backgroundAssets,
                                             double mediaDuration) {
  const ObservableEditorSession& session = *session_;
  const TimelineModel& timeline = session.edits().timeline;

  publish(packageURL_, session.package().rootURL(), &EditorSessionModel::packageURLChanged);
  publish(selectedInspectorTrack_, validTrack(session.inspector().selectedTrack),
          &EditorSessionModel::selectedInspectorTrackChanged);
  publish(videoClips_, timeline.videoTrack.clips, &EditorSessionModel::videoClipsChanged);
  publish(cropRegion_, timeline.cropTrack.region, &EditorSessionModel::cropRegionChanged);
  publish(speedRegions_, timeline.speedTrack.regions, &EditorSessionModel::speedRegionsChanged);
  publish(zoomSegments_, timeline.zoomTrack.segments, &EditorSessionModel::zoomSegmentsChanged);
  publish(cursorStyle_, timeline.cursorTrack.style, &EditorSessionModel::cursorStyleChanged);
  publish(typingStyle_, timeline.typingTrack.style, &EditorSessionModel::typingStyleChanged);
  publish(annotationRegions_, timeline.annotationTrack.regions, &EditorSessionModel::annotationRegionsChanged);
  publish(extraAudioRegions_, timeline.extraAudioTrack.regions, &EditorSessionModel::extraAudioRegionsChanged);
  publish(framingStyle_, timeline.framingTrack.style, &EditorSessionModel::framingStyleChanged);
  publish(framingBackgroundAssets_, std::move(backgroundAssets), &EditorSessionModel::framingBackgroundAssetsChanged);
  publish(watermarkStyle_, timeline.watermarkTrack.style, &EditorSessionModel::watermarkStyleChanged);
  publish(cameraPiPStyle_, timeline.cameraPiPTrack.style, &EditorSessionModel::cameraPiPStyleChanged);
  publish(motionBlurStyle_, timeline.motionBlurStyle, &EditorSessionModel::motionBlurStyleChanged);
  publish(audioMix_, timeline.audioMix, &EditorSessionModel::audioMixChanged);
  publish(previewPerformance_, session.previewPerformance(), &EditorSessionModel::previewPerformanceChanged);
  publish(canUndo_, session.canUndo(), &EditorSessionModel::canUndoChanged);
  publish(canRedo_, session.canRedo(), &EditorSessionModel::canRedoChanged);
  publish(exportCapabilities_, std::move(capabilities), &EditorSessionModel::exportCapabilitiesChanged);
  publish(exportPresets_, std::move(presets), &EditorSessionModel::exportPresetsChanged);
  const std::optional<ExportAspectPreset> storedAspect = session.edits().exportSettings.selectedAspect;
  publish(selectedExportPresetID_,
          ExportPresetChoice::resolvedExportPresetID(storedAspect, previewSourceSize_, exportPresets_),
          &EditorSessionModel::selectedExportPresetIDChanged);
  hasCustomizedExportPreset_ = storedAspect.has_value();

  // The movie is the take: what the events and edits reach past its end is not shown.
  if (mediaDuration > 0) movieSeconds_ = mediaDuration;
  publish(previewDuration_,
          mediaDuration > 0 ? mediaDuration : ExportPresetChoice::inferredDuration(session.events(), timeline),
          &EditorSessionModel::previewDurationChanged);
  publishTrim();
}

void EditorSessionModel::publishTrim() {
  publish(trimRange_, PlaybackTrim::resolvedRange(session_->edits().timeline, previewDuration_, kMinimumTrimDuration),
          &EditorSessionModel::trimRangeChanged);
  publish(trimmedDuration_, trimRange_.endTime - trimRange_.startTime, &EditorSessionModel::trimmedDurationChanged);
  publish(isTrimActive_, PlaybackTrim::isActive(trimRange_, previewDuration_),
          &EditorSessionModel::isTrimActiveChanged);
}

// --- The edit road ---

void EditorSessionModel::mutateTimeline(const std::function<void(TimelineModel&)>& change, PreviewRebuild rebuild) {
  assertMainThread(kOwner);
  try {
    session_->mutateTimeline(change);
  } catch (const std::exception& failure) {
    failureLog_.log("mutateTimeline", failure);
  }
  refreshDerivedState(rebuild);
}

void EditorSessionModel::editNumber(double value, double& (*field)(TimelineModel&)) {
  if (!std::isfinite(value)) {
    refresh(PreviewRebuild::rebuild);
    return;
  }
  mutateTimeline([&](TimelineModel& timeline) { field(timeline) = value; }, PreviewRebuild::rebuild);
}

void EditorSessionModel::beginEditGesture() {
  assertMainThread(kOwner);
  session_->perform([](EditorSession& session) { session.beginGesture(); });
}

void EditorSessionModel::endEditGesture() {
  assertMainThread(kOwner);
  session_->perform([](EditorSession& session) { session.endGesture(); });
  // A drag that ended where it began took its step back.
  publish(canUndo_, session_->canUndo(), &EditorSessionModel::canUndoChanged);
  publish(canRedo_, session_->canRedo(), &EditorSessionModel::canRedoChanged);
}

// --- Inspector, history, preview settings, backgrounds ---

void EditorSessionModel::setInspectorTrack(const QString& name) { setInspectorTrack(name.toStdString()); }

void EditorSessionModel::setInspectorTrack(const std::string& name) {
  assertMainThread(kOwner);
  const std::string track = validTrack(name);
  if (track == selectedInspectorTrack_) return;
  session_->setInspector(InspectorState{track});
  // Choosing a module changes no edit, so a refresh would publish every other field as it is:
  // only the choice is published, and the views of the edits are not worked through again on
  // every switch.
  publish(selectedInspectorTrack_, track, &EditorSessionModel::selectedInspectorTrackChanged);
}

void EditorSessionModel::undo() {
  assertMainThread(kOwner);
  if (session_->perform([](EditorSession& session) { return session.undo(); })) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorSessionModel::redo() {
  assertMainThread(kOwner);
  if (session_->perform([](EditorSession& session) { return session.redo(); })) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorSessionModel::setPreviewHalfResolution(bool on) {
  assertMainThread(kOwner);
  if (switchPreviewPerformance(*session_, &PreviewPerformanceProfile::halfResolution, on)) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorSessionModel::setPreviewReduceBlurWhileScrubbing(bool on) {
  assertMainThread(kOwner);
  if (switchPreviewPerformance(*session_, &PreviewPerformanceProfile::reduceBlurSamplesWhileScrubbing, on)) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorSessionModel::refreshFramingBackgroundAssets() {
  assertMainThread(kOwner);
  publish(framingBackgroundAssets_, FramingBackgroundCatalog::allAssets(packageURL_),
          &EditorSessionModel::framingBackgroundAssetsChanged);
}

// --- Reading ---

const ExportPreset& EditorSessionModel::selectedExportPreset() const {
  static const ExportPreset fallback = ExportPresetChoice::fallbackPreset();
  if (exportPresets_.empty()) return fallback;
  const ExportPreset* selected = ExportPresetChoice::presetWithID(exportPresets_, selectedExportPresetID_);
  return selected != nullptr ? *selected : exportPresets_.front();
}

double EditorSessionModel::playbackEndTime() const { return isTrimActive_ ? trimRange_.endTime : previewDuration_; }

QString EditorSessionModel::packagePath() const { return QString::fromStdString(packageURL_.string()); }

QSizeF EditorSessionModel::previewSourceSizeQt() const {
  return previewSourceSize_ ? QSizeF(previewSourceSize_->width, previewSourceSize_->height) : QSizeF();
}

QString EditorSessionModel::brandKitStatusMessageText() const {
  return brandKitStatusMessage_ ? QString::fromStdString(*brandKitStatusMessage_) : QString();
}

}  // namespace zividadaz::app
