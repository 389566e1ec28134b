#include "app/editor/workspace/EditorWorkspaceModel.h"

#include <utility>

#include "app/editor/session/ExportPresetChoice.h"
#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

EditorWorkspaceModel::EditorWorkspaceModel(std::unique_ptr<ObservableEditorSession> session,
                                           EffectGraphRenderer renderer, double previewFPS,
                                           EditorWorkspaceServices services, QObject* parent)
    : EditorWorkspaceModel(
          PreparedEditorWorkspace::prepare(std::move(session), renderer, previewFPS, std::move(services)), parent) {}

EditorWorkspaceModel::EditorWorkspaceModel(PreparedEditorWorkspace&& prepared, QObject* parent)
    : EditorSessionModel(std::move(prepared.session), parent),
      renderer_(prepared.renderer),
      previewFPS_(prepared.previewFPS),
      services_(std::move(prepared.services)) {
  assertMainThread(kOwner);
  sessionChanges_ = session_->subscribe([this](SessionChange change) {
    if (change == SessionChange::didChange) ++sessionChangesSinceOpen_;
  });
  restoredUnsavedEdits_ = prepared.savedEdits.has_value();
  editsRecovery_ = std::make_unique<EditsRecoveryKeeper>(*session_, prepared.savedEdits.value_or(session_->edits()));
  playbackTicker_.setTimerType(Qt::PreciseTimer);
  connect(&playbackTicker_, &QTimer::timeout, this, &EditorWorkspaceModel::advancePlayback);
  previewEvents_ = session_->sharedEvents();

  // Published in declaration order, as a refresh would, with the construction's own values where
  // no movie is known yet.
  refreshDerivedState(PreviewRebuild::keep, std::move(prepared.exportCapabilities), std::move(prepared.exportPresets),
                      std::move(prepared.framingBackgroundAssets));
  publish(brandKitPresets_, std::vector<BrandKitPreset>{}, &EditorWorkspaceModel::brandKitPresetsChanged);
  publish(brandKitStatusMessage_, std::nullopt, &EditorWorkspaceModel::brandKitStatusMessageChanged);
  publish(previewPlayhead_, trimRange_.startTime, &EditorWorkspaceModel::previewPlayheadChanged);
  publish(previewSourceSize_, std::nullopt, &EditorWorkspaceModel::previewSourceSizeChanged);
  publish(isPreviewPlaying_, false, &EditorWorkspaceModel::isPreviewPlayingChanged);

  metadataWorker_ = std::move(prepared.metadataThread);
  configurePreviewPlayer(session_->package().screenURL(), prepared.movieExists, std::move(prepared.openedSession));
  // Without a library (a benchmark, a preview of the views) there is no list to load. Asked in a
  // turn of the event loop of its own: the first job starts the library's thread.
  if (services_.brandKitStore) QTimer::singleShot(0, this, [this] { refreshBrandKits(); });
}

EditorWorkspaceModel::~EditorWorkspaceModel() {
  playbackTicker_.stop();
  // The sound stops and every drawing thread is joined before the model's state goes.
  mediaPlayer_ = nullptr;
  previewPlayer_.reset();
  previewCompositors_.reset();
  previewRenderer_.reset();
}

EditorWorkspaceModel::RetiredWork::~RetiredWork() = default;

EditorWorkspaceModel::RetiredWork EditorWorkspaceModel::retire() {
  assertMainThread(kOwner);
  retired_ = true;
  playbackTicker_.stop();
  // The sound device is the main thread's: the player (and its sound) stops here.
  mediaPlayer_ = nullptr;
  previewPlayer_.reset();
  RetiredWork work;
  // A probe under way plans and draws nothing more; its answer finds no workspace.
  metadataWorker_.request_stop();
  work.metadataWorker_ = std::move(metadataWorker_);
  work.brandKitWorker_ = std::move(brandKitWorker_);
  work.compositors_ = std::move(previewCompositors_);
  work.renderer_ = std::move(previewRenderer_);
  work.planner_ = std::move(previewPlanner_);
  work.events_ = std::move(previewEvents_);
  return work;
}

// --- Refresh ---

void EditorWorkspaceModel::refreshDerivedState(PreviewRebuild rebuild) {
  // An edit changes neither the machine nor the package's background folders: the capabilities
  // are the ones asked when the workspace opened, and the backgrounds are listed again only where
  // they can change (`refreshFramingBackgroundAssets`).
  refreshDerivedState(rebuild, exportCapabilities_, exportPresets_, framingBackgroundAssets_);
}

void EditorWorkspaceModel::refreshDerivedState(PreviewRebuild rebuild, ExportCapabilitySnapshot capabilities,
                                               std::vector<ExportPreset> presets,
                                               std::vector<FramingBackgroundAsset> backgroundAssets) {
  publishSessionState(std::move(capabilities), std::move(presets), std::move(backgroundAssets),
                      mediaDuration_.value_or(0));

  // A new export aspect or source shape reframes the zooms the compositor follows, also where the
  // edit itself would not ask for a new one.
  if (rebuild == PreviewRebuild::rebuild || !previewRequestIsCurrent()) updatePreviewCompositor();

  const double playhead = previewPlayhead_;
  publish(previewPlayhead_, clampPlayhead(previewPlayhead_, 0, previewDuration_),
          &EditorWorkspaceModel::previewPlayheadChanged);
  if (isTrimActive_) {
    publish(previewPlayhead_, clampPlayhead(previewPlayhead_, trimRange_.startTime, trimRange_.endTime),
            &EditorWorkspaceModel::previewPlayheadChanged);
  }
  // A playing player is already where playback is (the published playhead trails its clock by up
  // to a tick): seeking it there would set the picture and sound back on every edit.
  if (!isPreviewPlaying_ || previewPlayhead_ != playhead) seekPreviewPlayer(previewPlayhead_);
  updatePreviewPlaybackRange();
  updatePreviewSound();
  showPreviewPicture();
}

// --- Preview request ---

bool EditorWorkspaceModel::previewRequestIsCurrent() const {
  return previewRequested_ && previewRequest_->settings.aspect == selectedExportPreset().aspect &&
         previewRequest_->sourceSize == previewReframingSize();
}

void EditorWorkspaceModel::alignExportPresetToSourceAspectIfNeeded() {
  if (hasCustomizedExportPreset_) return;
  std::string resolved = ExportPresetChoice::resolvedExportPresetID(std::nullopt, previewSourceSize_, exportPresets_);
  if (resolved != selectedExportPresetID_) {
    publish(selectedExportPresetID_, std::move(resolved), &EditorWorkspaceModel::selectedExportPresetIDChanged);
  }
}

// --- Views ---

PreviewFrameFeed* EditorWorkspaceModel::previewFrameFeed() {
  assertMainThread(kOwner);
  if (previewFrameFeed_ == nullptr) previewFrameFeed_ = new PreviewFrameFeed(previewMailbox_, this);
  return previewFrameFeed_;
}

PreviewFrameFeed* EditorWorkspaceModel::previewSourceFeed() {
  assertMainThread(kOwner);
  if (previewSourceFeed_ == nullptr) previewSourceFeed_ = new PreviewFrameFeed(previewSourceMailbox_, this);
  return previewSourceFeed_;
}

}  // namespace zividadaz::app
