// The workspace's preview: the player and its playback, the probe of the movie, the pictures the
// compositor draws, the sound, and the canvases they are drawn for.
#include "app/editor/workspace/EditorWorkspaceModel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "app/support/MainThread.h"
#include "engine/render/compositor/PreviewPictureSize.h"
#include "engine/support/threads/UsableProcessors.h"

namespace zividadaz::app {
namespace fs = std::filesystem;

double EditorWorkspaceModel::clampPlayhead(double seconds, double lower, double upper) {
  return std::min(upper, std::max(seconds, lower));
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
  // A camera movie is found unreadable on the compositor's thread; the notice follows on this one.
  QPointer<EditorWorkspaceModel> model(this);
  previewPlanner_->setOnUnreadableRecording([model] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [model] {
      if (model) model->updatePreviewNotice();
    });
  });
  updatePreviewNotice();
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

void EditorWorkspaceModel::updatePreviewNotice() {
  if (!previewPlanner_) return;
  QStringList sentences;
  for (const ExportSourceError& error : previewPlanner_->unreadableRecordings()) {
    sentences.append(QString::fromStdString("The preview plays without " + std::string(sourceName(error.source())) +
                                            " (" + error.file().filename().string() + "): it could not be read."));
  }
  const QString notice = sentences.join(QLatin1Char('\n'));
  if (notice == previewNotice_) return;
  previewNotice_ = notice;
  emit previewNoticeChanged();
}

}  // namespace zividadaz::app
