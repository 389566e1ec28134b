#include "app/editor/workspace/EditorWorkspaceModel.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/editor/workspace/ExportPresetChoice.h"
#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "app/support/MainThread.h"
#include "engine/planning/AutoZoomGenerator.h"
#include "engine/render/compositor/PreviewPictureSize.h"
#include "engine/session/PlaybackTrim.h"
#include "engine/support/threads/UsableProcessors.h"

namespace zividadaz::app {
namespace fs = std::filesystem;
namespace {

std::string validTrack(const std::string& name) {
  const std::vector<std::string>& options = EditorWorkspaceModel::inspectorTrackOptions();
  return std::find(options.begin(), options.end(), name) != options.end() ? name : options.front();
}

double clampPlayhead(double seconds, double lower, double upper) { return std::min(upper, std::max(seconds, lower)); }

// Sets one switch of the session's preview profile; whether it changed.
bool switchPreviewPerformance(ObservableEditorSession& session, bool PreviewPerformanceProfile::*flag, bool on) {
  PreviewPerformanceProfile profile = session.previewPerformance();
  if (profile.*flag == on) return false;
  profile.*flag = on;
  session.setPreviewPerformance(profile);
  return true;
}

const ExportPreset* presetWithID(const std::vector<ExportPreset>& presets, const std::string& id) {
  const auto found =
      std::find_if(presets.begin(), presets.end(), [&](const ExportPreset& preset) { return preset.id == id; });
  return found != presets.end() ? &*found : nullptr;
}

}  // namespace

const std::vector<std::string>& EditorWorkspaceModel::inspectorTrackOptions() {
  static const std::vector<std::string> options{"Zoom",   "Crop",      "Speed",     "Cursor",     "Typing",     "Annotations",
                                                "Audio",  "Framing",   "Watermark", "Camera PiP", "Motion Blur"};
  return options;
}

QStringList EditorWorkspaceModel::inspectorTrackOptionTexts() {
  QStringList texts;
  for (const std::string& option : inspectorTrackOptions()) texts.append(QString::fromStdString(option));
  return texts;
}

EditorWorkspaceModel::EditorWorkspaceModel(std::unique_ptr<ObservableEditorSession> session,
                                           EffectGraphRenderer renderer, double previewFPS,
                                           EditorWorkspaceServices services, QObject* parent)
    : EditorWorkspaceModel(
          PreparedEditorWorkspace::prepare(std::move(session), renderer, previewFPS, std::move(services)), parent) {}

EditorWorkspaceModel::EditorWorkspaceModel(PreparedEditorWorkspace&& prepared, QObject* parent)
    : QObject(parent),
      session_(std::move(prepared.session)),
      renderer_(prepared.renderer),
      previewFPS_(prepared.previewFPS),
      services_(std::move(prepared.services)) {
  assertMainThread(kOwner);
  sessionChanges_ = session_->subscribe([this](SessionChange change) {
    if (change == SessionChange::didChange) ++sessionChangesSinceOpen_;
  });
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
  const ObservableEditorSession& session = *session_;
  const TimelineModel& timeline = session.edits().timeline;

  publish(packageURL_, session.package().rootURL(), &EditorWorkspaceModel::packageURLChanged);
  publish(selectedInspectorTrack_, validTrack(session.inspector().selectedTrack),
          &EditorWorkspaceModel::selectedInspectorTrackChanged);
  publish(videoClips_, timeline.videoTrack.clips, &EditorWorkspaceModel::videoClipsChanged);
  publish(cropRegion_, timeline.cropTrack.region, &EditorWorkspaceModel::cropRegionChanged);
  publish(speedRegions_, timeline.speedTrack.regions, &EditorWorkspaceModel::speedRegionsChanged);
  publish(zoomSegments_, timeline.zoomTrack.segments, &EditorWorkspaceModel::zoomSegmentsChanged);
  publish(cursorStyle_, timeline.cursorTrack.style, &EditorWorkspaceModel::cursorStyleChanged);
  publish(typingStyle_, timeline.typingTrack.style, &EditorWorkspaceModel::typingStyleChanged);
  publish(annotationRegions_, timeline.annotationTrack.regions, &EditorWorkspaceModel::annotationRegionsChanged);
  publish(extraAudioRegions_, timeline.extraAudioTrack.regions, &EditorWorkspaceModel::extraAudioRegionsChanged);
  publish(framingStyle_, timeline.framingTrack.style, &EditorWorkspaceModel::framingStyleChanged);
  publish(framingBackgroundAssets_, std::move(backgroundAssets), &EditorWorkspaceModel::framingBackgroundAssetsChanged);
  publish(watermarkStyle_, timeline.watermarkTrack.style, &EditorWorkspaceModel::watermarkStyleChanged);
  publish(cameraPiPStyle_, timeline.cameraPiPTrack.style, &EditorWorkspaceModel::cameraPiPStyleChanged);
  publish(motionBlurStyle_, timeline.motionBlurStyle, &EditorWorkspaceModel::motionBlurStyleChanged);
  publish(audioMix_, timeline.audioMix, &EditorWorkspaceModel::audioMixChanged);
  publish(previewPerformance_, session.previewPerformance(), &EditorWorkspaceModel::previewPerformanceChanged);
  publish(canUndo_, session.canUndo(), &EditorWorkspaceModel::canUndoChanged);
  publish(canRedo_, session.canRedo(), &EditorWorkspaceModel::canRedoChanged);
  publish(exportCapabilities_, std::move(capabilities), &EditorWorkspaceModel::exportCapabilitiesChanged);
  publish(exportPresets_, std::move(presets), &EditorWorkspaceModel::exportPresetsChanged);
  const std::optional<ExportAspectPreset> storedAspect = session.edits().exportSettings.selectedAspect;
  publish(selectedExportPresetID_,
          ExportPresetChoice::resolvedExportPresetID(storedAspect, previewSourceSize_, exportPresets_),
          &EditorWorkspaceModel::selectedExportPresetIDChanged);
  hasCustomizedExportPreset_ = storedAspect.has_value();

  publish(previewDuration_,
          std::max(ExportPresetChoice::inferredDuration(session.events(), timeline), mediaDuration_.value_or(0)),
          &EditorWorkspaceModel::previewDurationChanged);
  publishTrim();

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

void EditorWorkspaceModel::publishTrim() {
  publish(trimRange_,
          PlaybackTrim::resolvedRange(session_->edits().timeline, previewDuration_, kMinimumTrimDuration),
          &EditorWorkspaceModel::trimRangeChanged);
  publish(trimmedDuration_, trimRange_.endTime - trimRange_.startTime, &EditorWorkspaceModel::trimmedDurationChanged);
  publish(isTrimActive_, PlaybackTrim::isActive(trimRange_, previewDuration_), &EditorWorkspaceModel::isTrimActiveChanged);
}

// --- Inspector, history, automatic zooms, preview settings ---

void EditorWorkspaceModel::setInspectorTrack(const QString& name) { setInspectorTrack(name.toStdString()); }

void EditorWorkspaceModel::setInspectorTrack(const std::string& name) {
  assertMainThread(kOwner);
  const std::string track = validTrack(name);
  if (track == selectedInspectorTrack_) return;
  session_->setInspector(InspectorState{track});
  refreshDerivedState(PreviewRebuild::keep);
}

void EditorWorkspaceModel::undo() {
  assertMainThread(kOwner);
  if (session_->perform([](EditorSession& session) { return session.undo(); })) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorWorkspaceModel::redo() {
  assertMainThread(kOwner);
  if (session_->perform([](EditorSession& session) { return session.redo(); })) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorWorkspaceModel::generateAutoZooms() {
  assertMainThread(kOwner);
  const AutoZoomConfig config = AutoZoomConfig::make(
      {.clusterWindowSeconds = 1.0, .preRollSeconds = 0.25, .postRollSeconds = 1.0, .targetScale = 1.9});
  session_->perform([&](EditorSession& session) {
    session.applyAutoZoom(AutoZoomGenerator{}, config, AutoZoomApplyStrategy::mergeNonDestructive);
  });
  refreshDerivedState(PreviewRebuild::rebuild);
}

void EditorWorkspaceModel::setPreviewHalfResolution(bool on) {
  assertMainThread(kOwner);
  if (switchPreviewPerformance(*session_, &PreviewPerformanceProfile::halfResolution, on)) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

void EditorWorkspaceModel::setPreviewReduceBlurWhileScrubbing(bool on) {
  assertMainThread(kOwner);
  if (switchPreviewPerformance(*session_, &PreviewPerformanceProfile::reduceBlurSamplesWhileScrubbing, on)) {
    refreshDerivedState(PreviewRebuild::rebuild);
  }
}

// --- Preview request ---

bool EditorWorkspaceModel::previewRequestIsCurrent() const {
  return previewRequested_ && previewRequest_->settings.aspect == selectedExportPreset().aspect &&
         previewRequest_->sourceSize == previewReframingSize();
}

// --- Player ---

void EditorWorkspaceModel::configurePreviewPlayer(const fs::path& movie, bool movieExists,
                                                  std::shared_ptr<const EditorSession> openedSession) {
  if (!movieExists || !services_.openPlayer) {
    publish(previewPlayer_, nullptr, &EditorWorkspaceModel::previewPlayerChanged);
    if (movieExists && services_.drawPreview) {
      // The movie's own player comes with its probe.
      updatePreviewMediaMetadata(movie, std::move(openedSession));
      return;
    }
    publish(previewSourceSize_, std::nullopt, &EditorWorkspaceModel::previewSourceSizeChanged);
    if (services_.drawPreview) {
      // Nothing to probe: the overlays are drawn over a clear picture.
      installPreviewPicture(std::make_shared<render::PreviewCompositionPlanner>(session_->package(),
                                                                                renderer_.cameraAnimator));
    }
    return;
  }
  try {
    publish(previewPlayer_, services_.openPlayer(movie), &EditorWorkspaceModel::previewPlayerChanged);
  } catch (const std::exception& failure) {
    failureLog_.log("configurePreviewPlayer.open", failure, {{"mediaPath", movie.string()}});
    publish(previewPlayer_, nullptr, &EditorWorkspaceModel::previewPlayerChanged);
  }
  updatePreviewPlaybackRange();
  updatePreviewMediaMetadata(movie, std::move(openedSession));
}

void EditorWorkspaceModel::seekPreviewPlayer(double seconds) {
  const double target = clampPlayhead(seconds, 0, previewDuration_);
  // The monotonic count restarts wherever playback is moved to.
  playbackOriginSeconds_ = target;
  playbackOriginTime_ = services_.monotonicClock();
  if (previewPlayer_) previewPlayer_->seek(target);
}

void EditorWorkspaceModel::updatePreviewPlaybackRange() {
  if (!previewPlayer_) return;
  previewPlayer_->setPlaybackEnd(isTrimActive_ ? std::optional<double>(trimRange_.endTime) : std::nullopt);
}

void EditorWorkspaceModel::setPreviewPlayhead(double seconds) {
  assertMainThread(kOwner);
  const double target = clampPlayhead(seconds, 0, previewDuration_);
  if (target == previewPlayhead_) return;
  publish(previewPlayhead_, target, &EditorWorkspaceModel::previewPlayheadChanged);
  seekPreviewPlayer(target);
  showPreviewPicture();
}

double EditorWorkspaceModel::playbackEndTime() const { return isTrimActive_ ? trimRange_.endTime : previewDuration_; }

void EditorWorkspaceModel::startPreview() {
  if (!(previewDuration_ > 0)) return;
  const double lower = isTrimActive_ ? trimRange_.startTime : 0;
  if (previewPlayhead_ < lower || !(playbackEndTime() > previewPlayhead_)) {
    publish(previewPlayhead_, lower, &EditorWorkspaceModel::previewPlayheadChanged);
    seekPreviewPlayer(lower);
    showPreviewPicture();
  }
  publish(isPreviewPlaying_, true, &EditorWorkspaceModel::isPreviewPlayingChanged);
  playbackTicker_.stop();
  playbackOriginSeconds_ = previewPlayhead_;
  playbackOriginTime_ = services_.monotonicClock();
  if (previewPlayer_) previewPlayer_->play();
  // The ticker only paces the publishing; the playhead comes from the clock, so late ticks lose
  // no time.
  const auto interval = std::chrono::milliseconds(std::max<long long>(1, std::llround(1000.0 / previewFPS_)));
  playbackTicker_.start(interval);
}

void EditorWorkspaceModel::pausePreview() {
  assertMainThread(kOwner);
  publish(isPreviewPlaying_, false, &EditorWorkspaceModel::isPreviewPlayingChanged);
  if (previewPlayer_) previewPlayer_->pause();
  playbackTicker_.stop();
  showPreviewPicture();
}

void EditorWorkspaceModel::togglePreviewPlayback() {
  assertMainThread(kOwner);
  if (isPreviewPlaying_) {
    pausePreview();
  } else {
    startPreview();
  }
}

double EditorWorkspaceModel::playbackClock() const {
  if (previewPlayer_) {
    if (const std::optional<double> clock = previewPlayer_->clock()) return *clock;
  }
  const std::chrono::duration<double> elapsed = services_.monotonicClock() - playbackOriginTime_;
  return playbackOriginSeconds_ + elapsed.count();
}

void EditorWorkspaceModel::advancePlayback() {
  if (!isPreviewPlaying_) return;
  const double next = playbackClock();
  const double end = playbackEndTime();
  if (end > next) {
    publish(previewPlayhead_, next, &EditorWorkspaceModel::previewPlayheadChanged);
    showPreviewPicture();
    return;
  }
  publish(previewPlayhead_, end, &EditorWorkspaceModel::previewPlayheadChanged);
  pausePreview();
}

// --- Movie metadata ---

void EditorWorkspaceModel::updatePreviewMediaMetadata(const fs::path& movie,
                                                      std::shared_ptr<const EditorSession> openedSession) {
  // Handed over in a turn of the event loop of its own. The thread was started with the prepared
  // workspace, off the main thread; without one (a second probe, a workspace made here) it starts
  // here, which costs the main thread as much as the rest of the workspace's construction.
  QTimer::singleShot(0, this, [this, movie, opened = std::move(openedSession)]() mutable {
    if (retired_) return;
    QPointer<EditorWorkspaceModel> model(this);
    metadataWorker_.run([model, movie, probe = services_.probeMedia, drawPicture = services_.drawPreview,
                         opened = std::move(opened), renderer = renderer_, fps = previewFPS_,
                         mailbox = previewMailbox_, sourceMailbox = previewSourceMailbox_,
                         workers = services_.previewWorkers](std::stop_token stop) mutable {
      MediaMetadata metadata;
      if (drawPicture && opened) {
        try {
          metadata.planner = std::make_shared<render::PreviewCompositionPlanner>(opened->package(), renderer.cameraAnimator);
          // Started here: starting them costs the main thread milliseconds.
          metadata.drawing = startPreviewDrawing(*metadata.planner, mailbox, sourceMailbox, fps, workers);
        } catch (const std::exception&) {
          // The planner logs what it could not read; it throws only when memory runs out. The
          // main thread starts the drawing when it was not started here.
        }
      }
      try {
        const media::MediaSourceInfo info = probe(movie);
        metadata.durationSeconds = info.durationSeconds;
        if (!info.videoTracks.empty()) {
          metadata.sourceSize = {info.videoTracks.front().displayedWidth(), info.videoTracks.front().displayedHeight()};
        }
      } catch (const std::exception& failure) {
        metadata.failure = failure.what();
      }
      // The first sound, made here from the session as opened rather than on the main thread.
      if (opened && metadata.planner && !stop.stop_requested()) {
        try {
          metadata.sound = std::make_shared<ProbedPreviewSound>(ProbedPreviewSound::make(*opened, *metadata.planner));
        } catch (const std::exception&) {
          // The main thread makes it then, and logs what fails.
        }
      }
      // The session's copy goes here, not on the main thread; so do the drawing threads of a
      // workspace that is going away.
      opened.reset();
      if (stop.stop_requested()) return;
      QMetaObject::invokeMethod(QCoreApplication::instance(), [model, movie, metadata = std::move(metadata)]() mutable {
        if (model) model->applyPreviewMediaMetadata(movie, metadata);
      });
    });
  });
}

void EditorWorkspaceModel::applyPreviewMediaMetadata(const fs::path& movie, MediaMetadata& metadata) {
  if (metadata.planner && !previewRenderer_) {
    if (metadata.sound && sessionChangesSinceOpen_ == 0) {
      // The movie's first sound, made with the probe from the session as opened.
      soundInputs_ = std::move(metadata.sound->soundInputs);
      previewSound_ = std::move(metadata.sound->sound);
      missingAudioFiles_.note(std::move(metadata.sound->missingExtraAudio));
    }
    installPreviewPicture(metadata.planner, std::move(metadata.drawing));
  }
  if (metadata.failure) {
    failureLog_.log("updatePreviewMediaMetadata.loadDuration", *metadata.failure, {{"mediaPath", movie.string()}});
    return;
  }
  const bool sized = metadata.sourceSize.width > 0 && metadata.sourceSize.height > 0;
  if (sized) {
    publish(previewSourceSize_, metadata.sourceSize, &EditorWorkspaceModel::previewSourceSizeChanged);
    alignExportPresetToSourceAspectIfNeeded();
  }
  if (std::isfinite(metadata.durationSeconds) && metadata.durationSeconds > 0) {
    mediaDuration_ = metadata.durationSeconds;
    // The capabilities and the package's backgrounds are the ones the opening published (asked off
    // the main thread): neither is asked again here.
    refreshDerivedState(PreviewRebuild::rebuild, exportCapabilities_, exportPresets_, framingBackgroundAssets_);
  } else if (sized && !previewRequestIsCurrent()) {
    // The zooms are reframed for the source's shape, now known.
    updatePreviewCompositor();
    showPreviewPicture();
  }
}

// --- Preview pictures and sound ---

EditorWorkspaceModel::PreviewDrawing EditorWorkspaceModel::startPreviewDrawing(
    const render::PreviewCompositionPlanner& planner, std::shared_ptr<render::PreviewFrameMailbox> mailbox,
    std::shared_ptr<render::PreviewFrameMailbox> sourceMailbox, double framesPerSecond, int workers) {
  render::PreviewRenderer::Options options;
  options.mailbox = std::move(mailbox);
  options.sourceMailbox = std::move(sourceMailbox);
  options.framesPerSecond = framesPerSecond;
  options.workers = workers > 0 ? workers : render::PreviewRenderer::workersFor(usableProcessors());
  options.clearSourceWidth = static_cast<int>(planner.sourceSize().width);
  options.clearSourceHeight = static_cast<int>(planner.sourceSize().height);
  options.makeReader = planner.readerFactory(usableProcessors());
  PreviewDrawing drawing;
  drawing.renderer = std::make_shared<render::PreviewRenderer>(std::move(options));
  drawing.compositors = std::make_shared<render::PreviewCompositorWorker>(
      [renderer = drawing.renderer](std::shared_ptr<const EffectFrameCompositor> compositor,
                                    render::PreviewCompositorWorker::SteadyTime asked) {
        renderer->setCompositor(std::move(compositor), asked);
      });
  return drawing;
}

void EditorWorkspaceModel::installPreviewPicture(std::shared_ptr<render::PreviewCompositionPlanner> planner,
                                                 PreviewDrawing drawing) {
  previewPlanner_ = std::move(planner);
  if (!drawing.renderer || !drawing.compositors) {
    drawing = startPreviewDrawing(*previewPlanner_, previewMailbox_, previewSourceMailbox_, previewFPS_,
                                  services_.previewWorkers);
  }
  previewRenderer_ = std::move(drawing.renderer);
  previewCompositors_ = std::move(drawing.compositors);
  if (previewPlanner_->source() && !services_.openPlayer) {
    auto player = std::make_unique<MediaPreviewPlayer>(previewRenderer_, previewPlanner_->source()->durationSeconds,
                                                       services_.openAudioOutput);
    mediaPlayer_ = player.get();
    publish(previewPlayer_, std::move(player), &EditorWorkspaceModel::previewPlayerChanged);
    updatePreviewPlaybackRange();
    seekPreviewPlayer(previewPlayhead_);
    if (isPreviewPlaying_) previewPlayer_->play();
  }
  updatePreviewCompositor();
  updatePreviewSound();
  showPreviewPicture();
}

Size2D EditorWorkspaceModel::previewReframingSize() const {
  if (previewPlanner_) return previewPlanner_->sourceSize();
  // Without a known source the zooms stay as edited (a size without a ratio reframes nothing).
  return previewSourceSize_.value_or(Size2D{});
}

void EditorWorkspaceModel::updatePreviewCompositor() {
  const PreviewPerformanceProfile performance = session_->previewPerformance();
  const bool half = performance.halfResolution;
  const int viewportWidth = half ? 960 : 1920;
  const int viewportHeight = half ? 540 : 1080;
  const ExportPreset& preset = selectedExportPreset();
  const double aspect = static_cast<double>(preset.resolution.width) / static_cast<double>(preset.resolution.height);
  const render::PreviewPictureSize size = render::PreviewPictureSize::fitted(
      aspect, previewCanvasWidth_ > 0 ? previewCanvasWidth_ : viewportWidth,
      previewCanvasHeight_ > 0 ? previewCanvasHeight_ : viewportHeight, viewportWidth, viewportHeight);
  const MotionBlurQualityMode blur =
      performance.reduceBlurSamplesWhileScrubbing ? MotionBlurQualityMode::preview : MotionBlurQualityMode::export_;
  try {
    // Only the reframed copy of the timeline is made here; the compositor is made on the worker.
    const Size2D sourceSize = previewReframingSize();
    previewRequest_ = std::make_shared<const PreviewCompositorRequest>(PreviewCompositorRequest{
        sourceSize, session_->prepareReframedTimeline(sourceSize, preset.aspect),
        render::PreviewRenderSettings{size.width, size.height, previewFPS_, preset.aspect, blur}});
    previewRequested_ = true;
    if (!previewCompositors_ || !previewPlanner_) return;
    previewCompositors_->request([planner = previewPlanner_, events = previewEvents_, request = previewRequest_] {
      return planner->compositor(request->timeline, events, request->settings);
    });
  } catch (const std::exception& failure) {
    failureLog_.log("updatePreviewCompositor", failure);
  }
}

void EditorWorkspaceModel::updatePreviewSound() {
  if (mediaPlayer_ == nullptr || !previewPlanner_) return;
  const TimelineModel& timeline = session_->edits().timeline;
  std::pair<AudioMixState, ExtraAudioTrack> inputs{timeline.audioMix, timeline.extraAudioTrack};
  if (soundInputs_ != inputs) {
    std::vector<std::filesystem::path> missing;
    previewSound_ = previewPlanner_->audioMix(timeline, missing);
    missingAudioFiles_.note(std::move(missing));
    soundInputs_ = std::move(inputs);
  }
  mediaPlayer_->setSound(previewSound_, trimRange_);
}

void EditorWorkspaceModel::showPreviewPicture() {
  if (!previewRenderer_) return;
  // The movie's player paces the frames while it plays.
  if (isPreviewPlaying_ && mediaPlayer_ != nullptr) return;
  previewRenderer_->show(previewPlayhead_);
}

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

void EditorWorkspaceModel::setPreviewCanvasSize(QObject* canvas, int widthPx, int heightPx) {
  assertMainThread(kOwner);
  if (canvas == nullptr) return;
  if (widthPx < 1 || heightPx < 1) {
    withdrawPreviewCanvas(canvas);
    return;
  }
  const auto known = std::find_if(previewCanvases_.begin(), previewCanvases_.end(),
                                  [canvas](const PreviewCanvas& told) { return told.canvas == canvas; });
  if (known != previewCanvases_.end()) {
    known->widthPx = widthPx;
    known->heightPx = heightPx;
  } else {
    // The pointer stays a key after the canvas went: it is compared, never followed.
    QMetaObject::Connection destroyed =
        connect(canvas, &QObject::destroyed, this, [this, canvas] { withdrawPreviewCanvas(canvas); });
    previewCanvases_.push_back({canvas, widthPx, heightPx, destroyed});
  }
  updatePreviewCanvasSize();
}

void EditorWorkspaceModel::withdrawPreviewCanvas(QObject* canvas) {
  const auto known = std::find_if(previewCanvases_.begin(), previewCanvases_.end(),
                                  [canvas](const PreviewCanvas& told) { return told.canvas == canvas; });
  if (known == previewCanvases_.end()) return;
  disconnect(known->destroyed);
  previewCanvases_.erase(known);
  updatePreviewCanvasSize();
}

void EditorWorkspaceModel::updatePreviewCanvasSize() {
  int widthPx = 0;
  int heightPx = 0;
  for (const PreviewCanvas& told : previewCanvases_) {
    widthPx = std::max(widthPx, told.widthPx);
    heightPx = std::max(heightPx, told.heightPx);
  }
  // No canvas left: the frames keep the size they have until one shows again.
  if (widthPx < 1 || heightPx < 1) return;
  if (widthPx == previewCanvasWidth_ && heightPx == previewCanvasHeight_) return;
  previewCanvasWidth_ = widthPx;
  previewCanvasHeight_ = heightPx;
  updatePreviewCompositor();
}

// --- Export presets ---

const ExportPreset& EditorWorkspaceModel::selectedExportPreset() const {
  static const ExportPreset fallback = ExportPresetChoice::fallbackPreset();
  if (exportPresets_.empty()) return fallback;
  const ExportPreset* selected = presetWithID(exportPresets_, selectedExportPresetID_);
  return selected != nullptr ? *selected : exportPresets_.front();
}

void EditorWorkspaceModel::alignExportPresetToSourceAspectIfNeeded() {
  if (hasCustomizedExportPreset_) return;
  std::string resolved = ExportPresetChoice::resolvedExportPresetID(std::nullopt, previewSourceSize_, exportPresets_);
  if (resolved != selectedExportPresetID_) {
    publish(selectedExportPresetID_, std::move(resolved), &EditorWorkspaceModel::selectedExportPresetIDChanged);
  }
}

void EditorWorkspaceModel::setExportPreset(const QString& id) { setExportPreset(id.toStdString()); }

void EditorWorkspaceModel::setExportPreset(const std::string& id) {
  assertMainThread(kOwner);
  const ExportPreset* preset = presetWithID(exportPresets_, id);
  if (preset == nullptr || id == selectedExportPresetID_) return;
  const ExportAspectPreset aspect = preset->aspect;
  session_->perform([aspect](EditorSession& session) { session.setSelectedExportAspect(aspect); });
  refreshDerivedState(PreviewRebuild::keep);
}

void EditorWorkspaceModel::setExportAspect(ExportAspectPreset aspect) {
  assertMainThread(kOwner);
  const auto preset = std::find_if(exportPresets_.begin(), exportPresets_.end(),
                                   [&](const ExportPreset& candidate) { return candidate.aspect == aspect; });
  if (preset != exportPresets_.end()) setExportPreset(std::string(preset->id));
}

void EditorWorkspaceModel::applyAspectFrame(ExportAspectPreset aspect) {
  assertMainThread(kOwner);
  setExportAspect(aspect);
  const CropRegion region = ExportPresetChoice::centeredCropRegion(aspect, previewSourceSize_);
  mutateTimeline([&](TimelineModel& timeline) { timeline.cropTrack.region = region; }, PreviewRebuild::rebuild);
}

// --- Views ---

QString EditorWorkspaceModel::packagePath() const { return QString::fromStdString(packageURL_.string()); }

QSizeF EditorWorkspaceModel::previewSourceSizeQt() const {
  return previewSourceSize_ ? QSizeF(previewSourceSize_->width, previewSourceSize_->height) : QSizeF();
}

}  // namespace zividadaz::app
