#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/editor/brandkits/BrandKitWorker.h"
#include "app/editor/canvas/TrimEdits.h"
#include "app/editor/inspector/framing/CropEdits.h"
#include "app/editor/inspector/framing/FramingEdits.h"
#include "app/editor/inspector/looks/WorkflowShortcutLooks.h"
#include "app/editor/inspector/regions/RegionEdits.h"
#include "app/editor/preview/MediaPreviewPlayer.h"
#include "app/editor/preview/MissingAudioFileLog.h"
#include "app/editor/preview/PreviewCompositorRequest.h"
#include "app/editor/preview/PreviewFrameFeed.h"
#include "app/editor/preview/PreviewPlayer.h"
#include "app/editor/session/EditorSessionModel.h"
#include "app/editor/session/EditsRecoveryKeeper.h"
#include "engine/export/ExportPreset.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/planning/EffectGraphRenderer.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/render/compositor/PreviewCompositorWorker.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "engine/render/compositor/PreviewRenderer.h"
#include "engine/services/BrandKitPreset.h"
#include "engine/services/BrandKitStore.h"
#include "engine/services/CapabilityServicing.h"
#include "engine/support/threads/ParkedThread.h"
#include "engine/session/ObservableEditorSession.h"

namespace zividadaz::app {

struct PreparedEditorWorkspace;
struct ProbedPreviewSound;

// What the workspace talks to besides its session; the defaults are the real ones where there is
// one.
struct EditorWorkspaceServices {
  using MediaProbe = std::function<media::MediaSourceInfo(const std::filesystem::path& movie)>;
  using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

  std::shared_ptr<const CapabilityServicing> capabilityService;
  std::shared_ptr<BrandKitStore> brandKitStore;
  // A scripted player instead of the movie's own (`MediaPreviewPlayer`, made when the preview is
  // drawn). Neither: the playhead runs on the monotonic clock.
  PreviewPlayerOpening openPlayer;
  // Whether the preview's frames are drawn (the export's compositor at the playhead, posted to
  // `previewFrameMailbox()`); off, the model plans and steps the preview without pictures.
  bool drawPreview = true;
  // The preview's sound device; none: the preview plays silently on the monotonic clock.
  PreviewAudioOutputOpening openAudioOutput;
  // Render threads of the preview; 0: one fewer than the machine's processors, at least 1.
  int previewWorkers = 0;
  // Runs on a worker thread.
  MediaProbe probeMedia = media::probeMediaSource;
  MonotonicClock monotonicClock = std::chrono::steady_clock::now;
};

// The editor's model of one open project: the face the views, the recorder and the shell use. It
// holds the open session's life (`EditorSessionModel`, whose published fields and edit road it
// is) and the preview: the refresh after each edit completes the session's fields with the
// preview's, and asks the preview's compositor again where the edit changes the picture; the
// preview plays the screen movie while a ticker publishes the playhead. The edits themselves are
// the inspector modules' role objects (`CropEdits`, `RegionEdits`, `CursorEdits` …), which the
// operations below only hand on.
//
// Lives on the Qt main thread and asserts it; the movie's metadata is probed on a worker whose
// result comes back to the main thread only while the model still exists.
// The base is named in full: Qt's type registration finds a base only by its qualified name, and
// without it QML tools would not know the workspace's fields.
class EditorWorkspaceModel : public zividadaz::app::EditorSessionModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The editor's workspace is made by the recorder model for an open project.")

  // The preview's frames for the canvas; made on first use, so only a view listens to the mailbox.
  Q_PROPERTY(zividadaz::app::PreviewFrameFeed* previewFrameFeed READ previewFrameFeed CONSTANT)
  // The recording's own picture behind each preview frame, before any effect: what the crop editor
  // draws over. Made on first use, like the preview's feed.
  Q_PROPERTY(zividadaz::app::PreviewFrameFeed* previewSourceFeed READ previewSourceFeed CONSTANT)
  // The time between two preview frames: the step of the trim bar's frame keys.
  Q_PROPERTY(double previewFrameInterval READ previewFrameInterval CONSTANT)
  // What the preview plays without: one sentence per recorded file it could not read (a damaged
  // microphone file or camera movie), said once it is found; empty while it lacks nothing.
  Q_PROPERTY(QString previewNotice READ previewNotice NOTIFY previewNoticeChanged)

 public:
  // Publishes the session's state, opens the player for the package's screen movie (probing its
  // metadata in the background) and asks for the preview's first compositor. A `previewFPS` below
  // 1 or not finite counts as 1.
  EditorWorkspaceModel(std::unique_ptr<ObservableEditorSession> session, EffectGraphRenderer renderer,
                       double previewFPS, EditorWorkspaceServices services, QObject* parent = nullptr);
  // The same from what was prepared off the main thread (`PreparedEditorWorkspace::prepare`): the
  // constructor then reads no file.
  explicit EditorWorkspaceModel(PreparedEditorWorkspace&& prepared, QObject* parent = nullptr);
  ~EditorWorkspaceModel() override;

  // What a workspace leaves running when it goes: its preview's drawing threads with what they
  // read, the probe of its movie, its brand-kit thread (which finishes the library's writes) and
  // its recorded events. Destroying it stops and joins them all and frees the events, on any
  // thread: tens of milliseconds that the main thread need not wait for.
  class RetiredWork {
   public:
    RetiredWork() = default;
    RetiredWork(RetiredWork&&) = default;
    RetiredWork& operator=(RetiredWork&&) = default;
    ~RetiredWork();

   private:
    friend class EditorWorkspaceModel;
    // In the order they go last: the threads are joined before what they read is freed.
    std::shared_ptr<const EventTimeline> events_;
    std::shared_ptr<render::PreviewCompositionPlanner> planner_;
    std::shared_ptr<render::PreviewRenderer> renderer_;
    std::shared_ptr<render::PreviewCompositorWorker> compositors_;
    ParkedThread metadataWorker_;
    std::unique_ptr<BrandKitWorker> brandKitWorker_;
  };
  // Main thread, when the workspace is no longer shown: stops playback and the sound and hands
  // over what `RetiredWork` holds. The workspace draws, probes and loads nothing more; all that is
  // left to it is to be destroyed, which then costs the main thread little.
  RetiredWork retire();

  // --- Saving ---
  // The session's edits differ from the edits document as last read or saved; restored edits
  // count as unsaved.
  bool hasUnsavedEdits() const { return editsRecovery_->hasUnsavedEdits(); }
  // `edits` are now the package's edits document (a save wrote them): the recovery copy goes
  // unless the session has changed since.
  void markEditsSaved(EditsDocument edits) {
    restoredUnsavedEdits_ = false;
    editsRecovery_->markSaved(std::move(edits));
  }
  // The session opened with the unsaved edits a recovery copy held (`EditsRecoveryKeeper::restore`)
  // and has not been saved since.
  bool restoredUnsavedEdits() const { return restoredUnsavedEdits_; }

  // --- The preview ---
  PreviewPlayer* previewPlayer() const override { return previewPlayer_.get(); }
  // Where the preview's frames arrive (from the renderer's threads), for the view that shows them;
  // it outlives the model when the view holds it. Nothing is posted without `drawPreview`.
  std::shared_ptr<render::PreviewFrameMailbox> previewFrameMailbox() const { return previewMailbox_; }
  PreviewFrameFeed* previewFrameFeed();
  // The uncomposited picture of the recording at the shown frame's time, posted with each frame.
  std::shared_ptr<render::PreviewFrameMailbox> previewSourceMailbox() const { return previewSourceMailbox_; }
  PreviewFrameFeed* previewSourceFeed();
  double previewFPS() const { return previewFPS_; }
  double previewFrameInterval() const { return 1 / previewFPS_; }
  QString previewNotice() const { return previewNotice_; }
  // What the preview's compositor was last asked to draw (also where nothing is drawn): the
  // timeline reframed for the selected export aspect, and the picture's size, rate and blur.
  const PreviewCompositorRequest& previewRequest() const { return *previewRequest_; }
  const std::optional<double>& mediaDuration() const { return mediaDuration_; }

  // A preview canvas's size in device pixels. Every canvas shows the same frames, drawn once to fit
  // the largest width and the largest height of the canvases told (within the viewport). A side
  // below 1 withdraws `canvas` (hidden); so does its destruction. A null canvas is ignored.
  Q_INVOKABLE void setPreviewCanvasSize(QObject* canvas, int widthPx, int heightPx);

  // Preview playback. A scrub is not held to the trim range; playing is.
  Q_INVOKABLE void setPreviewPlayhead(double seconds);
  Q_INVOKABLE void togglePreviewPlayback();
  void pausePreview();

  // --- Edits, handed on to the modules' role objects ---
  Q_INVOKABLE void setExportPreset(const QString& id) { CropEdits(*this).setExportPreset(id.toStdString()); }
  void setExportPreset(const std::string& id) { CropEdits(*this).setExportPreset(id); }
  void setExportAspect(ExportAspectPreset aspect) { CropEdits(*this).setExportAspect(aspect); }
  void applyAspectFrame(ExportAspectPreset aspect) { CropEdits(*this).applyAspectFrame(aspect); }
  void setCropRegion(const CropRegion& region) { CropEdits(*this).setCropRegion(region); }
  Q_INVOKABLE void setCropX(double x) { CropEdits(*this).setCropX(x); }
  Q_INVOKABLE void setCropY(double y) { CropEdits(*this).setCropY(y); }
  Q_INVOKABLE void setCropWidth(double width) { CropEdits(*this).setCropWidth(width); }
  Q_INVOKABLE void setCropHeight(double height) { CropEdits(*this).setCropHeight(height); }

  void addSpeedRegion(double startTime, double endTime, PlaybackSpeed speed) {
    RegionEdits(*this).addSpeedRegion(startTime, endTime, speed);
  }
  void setSpeedRegionBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end) {
    RegionEdits(*this).setSpeedRegionBounds(regionID, start, end);
  }
  void setSpeedRegionSpeed(const Uuid& regionID, PlaybackSpeed speed) {
    RegionEdits(*this).setSpeedRegionSpeed(regionID, speed);
  }
  void deleteSpeedRegion(const Uuid& regionID) { RegionEdits(*this).deleteSpeedRegion(regionID); }

  void setZoomSegmentTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style) {
    RegionEdits(*this).setZoomSegmentTransitionStyle(segmentID, style);
  }
  void setZoomSegmentEnabled(const Uuid& segmentID, bool enabled) {
    RegionEdits(*this).setZoomSegmentEnabled(segmentID, enabled);
  }
  void updateZoomSegmentBounds(const Uuid& segmentID, std::optional<double> start, std::optional<double> end) {
    RegionEdits(*this).updateZoomSegmentBounds(segmentID, start, end);
  }
  void setZoomSegmentStartToPlayhead(const Uuid& segmentID) {
    RegionEdits(*this).setZoomSegmentStartToPlayhead(segmentID);
  }
  void setZoomSegmentEndToPlayhead(const Uuid& segmentID) { RegionEdits(*this).setZoomSegmentEndToPlayhead(segmentID); }
  void setZoomSegmentMode(const Uuid& segmentID, ZoomMode mode) {
    RegionEdits(*this).setZoomSegmentMode(segmentID, mode);
  }
  void deleteZoomSegment(const Uuid& segmentID) { RegionEdits(*this).deleteZoomSegment(segmentID); }

  void addAnnotation(AnnotationType type, double startTime, double endTime, std::string content) {
    RegionEdits(*this).addAnnotation(type, startTime, endTime, std::move(content));
  }
  void updateAnnotation(const AnnotationRegion& region) { RegionEdits(*this).updateAnnotation(region); }
  void deleteAnnotation(const Uuid& id) { RegionEdits(*this).deleteAnnotation(id); }
  void addExtraAudioRegion(std::string_view filePath, double startTime, double endTime, double volume) {
    RegionEdits(*this).addExtraAudioRegion(filePath, startTime, endTime, volume);
  }
  void updateExtraAudioRegion(const ExtraAudioRegion& region) { RegionEdits(*this).updateExtraAudioRegion(region); }
  void deleteExtraAudioRegion(const Uuid& id) { RegionEdits(*this).deleteExtraAudioRegion(id); }

  void setCursorSizeMultiplier(double value) { CursorEdits(*this).setCursorSizeMultiplier(value); }
  void setCursorSmoothing(CursorSmoothingPreset smoothing) { CursorEdits(*this).setCursorSmoothing(smoothing); }
  void setCursorBodyStyle(CursorBodyStyle style) { CursorEdits(*this).setCursorBodyStyle(style); }
  void setCursorClickHighlight(ClickHighlightStyle style) { CursorEdits(*this).setCursorClickHighlight(style); }
  void setCursorGlyphSelectionMode(CursorGlyphSelectionMode mode) {
    CursorEdits(*this).setCursorGlyphSelectionMode(mode);
  }
  void setCursorSelectedGlyph(CursorGlyphKind glyph) { CursorEdits(*this).setCursorSelectedGlyph(glyph); }
  void setCursorTrailStyle(CursorTrailStyle style) { CursorEdits(*this).setCursorTrailStyle(style); }
  void setCursorEndBehavior(CursorEndBehavior behavior) { CursorEdits(*this).setCursorEndBehavior(behavior); }

  Q_INVOKABLE void setFramingPadding(double value) { FramingEdits(*this).setFramingPadding(value); }
  Q_INVOKABLE void setFramingCornerRadius(double value) { FramingEdits(*this).setFramingCornerRadius(value); }
  Q_INVOKABLE void setFramingShadowOpacity(double value) { FramingEdits(*this).setFramingShadowOpacity(value); }
  Q_INVOKABLE void setFramingShadowBlur(double value) { FramingEdits(*this).setFramingShadowBlur(value); }
  void setFramingBackground(const BackgroundStyle& background) { FramingEdits(*this).setFramingBackground(background); }

  void setWatermarkKind(WatermarkKind kind) { WatermarkEdits(*this).setWatermarkKind(kind); }
  void setWatermarkText(std::string_view text) { WatermarkEdits(*this).setWatermarkText(text); }
  void setWatermarkImagePath(std::optional<std::string_view> path) {
    WatermarkEdits(*this).setWatermarkImagePath(path);
  }
  Q_INVOKABLE void setWatermarkOpacity(double value) { WatermarkEdits(*this).setWatermarkOpacity(value); }
  Q_INVOKABLE void setWatermarkWidthFraction(double value) { WatermarkEdits(*this).setWatermarkWidthFraction(value); }
  Q_INVOKABLE void setWatermarkMarginFraction(double value) { WatermarkEdits(*this).setWatermarkMarginFraction(value); }
  void setWatermarkAnchor(WatermarkAnchor anchor) { WatermarkEdits(*this).setWatermarkAnchor(anchor); }
  Q_INVOKABLE void setWatermarkShadowEnabled(bool enabled) { WatermarkEdits(*this).setWatermarkShadowEnabled(enabled); }

  void setCameraPiPAnchor(CameraPiPAnchor anchor) { CameraPiPEdits(*this).setCameraPiPAnchor(anchor); }
  void setCameraPiPShape(CameraPiPShape shape) { CameraPiPEdits(*this).setCameraPiPShape(shape); }
  void setCameraPiPLayoutMode(CameraPiPLayoutMode mode) { CameraPiPEdits(*this).setCameraPiPLayoutMode(mode); }
  void setCameraPiPBackgroundTreatment(CameraPiPBackgroundTreatment treatment) {
    CameraPiPEdits(*this).setCameraPiPBackgroundTreatment(treatment);
  }

  Q_INVOKABLE void setTrimStart(double seconds) { TrimEdits(*this).setTrimStart(seconds); }
  Q_INVOKABLE void setTrimEnd(double seconds) { TrimEdits(*this).setTrimEnd(seconds); }

  void applyWorkflowShortcut(EditorWorkflowShortcutID id) { WorkflowShortcutLooks(*this).applyWorkflowShortcut(id); }

  // Brand kits. The library is read and written on the model's brand-kit worker, one call after
  // another; the results come back to the main thread (list first, then the sentence) only while
  // the model exists. Every outcome ends in `brandKitStatusMessage`.
  Q_INVOKABLE void refreshBrandKits();
  void createBrandKit(std::string_view name, std::string_view author);
  void applyBrandKit(const Uuid& id);
  void renameBrandKit(const Uuid& id, std::string newName);
  void duplicateBrandKit(const Uuid& id, std::optional<std::string> name);
  void deleteBrandKit(const Uuid& id);
  Q_INVOKABLE void resetBrandKitsToDefaults();

 signals:
  void previewNoticeChanged();

 private:
  // The preview's drawing threads: the renderer's and the worker's that makes its compositors.
  struct PreviewDrawing {
    std::shared_ptr<render::PreviewRenderer> renderer;
    std::shared_ptr<render::PreviewCompositorWorker> compositors;  // goes first: it feeds `renderer`
  };
  // Any thread: starts the threads that draw from `planner` into the two mailboxes; `workers` 0:
  // as many as the machine suits.
  static PreviewDrawing startPreviewDrawing(const render::PreviewCompositionPlanner& planner,
                                            std::shared_ptr<render::PreviewFrameMailbox> mailbox,
                                            std::shared_ptr<render::PreviewFrameMailbox> sourceMailbox,
                                            double framesPerSecond, int workers);

  // What the probe of the screen movie found.
  struct MediaMetadata {
    std::optional<std::string> failure;  // the probe's error; nothing else is known then
    double durationSeconds = 0;
    Size2D sourceSize;  // 0 x 0 without a video track
    // What the preview is drawn from, probed with the movie when the preview is drawn, and the
    // threads drawing from it, started with the probe.
    std::shared_ptr<render::PreviewCompositionPlanner> planner;
    PreviewDrawing drawing;
    // The preview's sound for the movie found, from the session as opened; none without a planner.
    std::shared_ptr<ProbedPreviewSound> sound;
  };

  void refreshDerivedState(PreviewRebuild rebuild) override;
  // The refresh with what it would otherwise ask the capability service and the package folders.
  void refreshDerivedState(PreviewRebuild rebuild, ExportCapabilitySnapshot capabilities,
                           std::vector<ExportPreset> presets, std::vector<FramingBackgroundAsset> backgroundAssets);
  // Whether the compositor was last asked for the export aspect and source shape as they are now.
  bool previewRequestIsCurrent() const;
  // The source size the compositor reframes for: the drawn picture's, else the probed movie's.
  Size2D previewReframingSize() const;
  // What runs on the main thread once a brand-kit call succeeded.
  using BrandKitFinish = std::function<void(EditorWorkspaceModel&)>;
  // Runs `call` on the worker; a throw from it publishes `failureSentence` instead.
  void runOnBrandKitStore(std::function<BrandKitFinish(BrandKitStore&)> call, std::string failureSentence);
  void publishBrandKitStatus(std::optional<std::string> status);
  // Reloads the list after a change; on the main thread the list is published, then `sentence`.
  static BrandKitFinish reloadThen(BrandKitStore& store, std::string sentence);

  // `seconds` within [lower, upper]; a NaN becomes `upper`.
  static double clampPlayhead(double seconds, double lower, double upper);
  void configurePreviewPlayer(const std::filesystem::path& movie, bool movieExists,
                              std::shared_ptr<const EditorSession> openedSession);
  void seekPreviewPlayer(double seconds);
  void updatePreviewPlaybackRange();
  void startPreview();
  void advancePlayback();
  double playbackClock() const;
  // Probes `movie` on a worker, which also starts the preview's drawing and makes its first sound
  // from `openedSession` (the session as opened).
  void updatePreviewMediaMetadata(const std::filesystem::path& movie,
                                  std::shared_ptr<const EditorSession> openedSession);
  void applyPreviewMediaMetadata(const std::filesystem::path& movie, MediaMetadata& metadata);
  void alignExportPresetToSourceAspectIfNeeded();
  // Starts drawing the preview from `planner` (the movie's, or a clear picture's); `drawing` holds
  // the threads already started for it, none: they are started here.
  void installPreviewPicture(std::shared_ptr<render::PreviewCompositionPlanner> planner, PreviewDrawing drawing = {});
  // Asks for the compositor of the session as it is now (`previewRequest`); the renderer gets it
  // when it is made.
  void updatePreviewCompositor();
  // Gives the media player the sound of the session as it is now.
  void updatePreviewSound();
  // Draws the exact frame at the playhead, unless the media player is playing it.
  void showPreviewPicture();
  // Forgets a canvas's size and draws for the canvases left.
  void withdrawPreviewCanvas(QObject* canvas);
  void updatePreviewCanvasSize();
  // Publishes what the planner could not read (main thread).
  void updatePreviewNotice();

  std::unique_ptr<PreviewPlayer> previewPlayer_;
  // How often the session changed since it was opened: a sound made elsewhere from the session as
  // opened is the workspace's own only while this is 0.
  std::uint64_t sessionChangesSinceOpen_ = 0;
  Subscription sessionChanges_;
  std::unique_ptr<EditsRecoveryKeeper> editsRecovery_;
  bool restoredUnsavedEdits_ = false;
  EffectGraphRenderer renderer_;
  double previewFPS_ = 1;
  EditorWorkspaceServices services_;
  // Shared with the compositor's worker, which reads it; never null.
  std::shared_ptr<const PreviewCompositorRequest> previewRequest_ = std::make_shared<PreviewCompositorRequest>();
  bool previewRequested_ = false;  // `previewRequest_` was made from the session
  std::optional<double> mediaDuration_;
  bool retired_ = false;
  // The ticker while the preview plays, and where its monotonic count started.
  QTimer playbackTicker_;
  double playbackOriginSeconds_ = 0;
  std::chrono::steady_clock::time_point playbackOriginTime_;
  // The preview's pictures: the mailbox always, the rest once the movie (or its absence) is known.
  std::shared_ptr<render::PreviewFrameMailbox> previewMailbox_ = std::make_shared<render::PreviewFrameMailbox>();
  PreviewFrameFeed* previewFrameFeed_ = nullptr;  // a child, made on first use
  std::shared_ptr<render::PreviewFrameMailbox> previewSourceMailbox_ = std::make_shared<render::PreviewFrameMailbox>();
  PreviewFrameFeed* previewSourceFeed_ = nullptr;  // a child, made on first use
  std::shared_ptr<render::PreviewCompositionPlanner> previewPlanner_;
  std::shared_ptr<render::PreviewRenderer> previewRenderer_;
  // Makes the renderer's compositors off the main thread, the newest edit first.
  std::shared_ptr<render::PreviewCompositorWorker> previewCompositors_;
  // The recorded events the compositors draw: the session's as opened, shared by them all.
  std::shared_ptr<const EventTimeline> previewEvents_;
  MediaPreviewPlayer* mediaPlayer_ = nullptr;  // `previewPlayer_` when it is the movie's own
  // The visible canvases and their sizes in device pixels; none until a view tells.
  struct PreviewCanvas {
    QObject* canvas = nullptr;  // a key only: never called
    int widthPx = 0;
    int heightPx = 0;
    QMetaObject::Connection destroyed;
  };
  std::vector<PreviewCanvas> previewCanvases_;
  int previewCanvasWidth_ = 0;  // the largest sides of `previewCanvases_`; 0 without one
  int previewCanvasHeight_ = 0;
  // What the sound was last made from, so an edit elsewhere probes no audio file again.
  std::optional<std::pair<AudioMixState, ExtraAudioTrack>> soundInputs_;
  std::optional<ExportAudioMix> previewSound_;
  MissingAudioFileLog missingAudioFiles_;
  QString previewNotice_;
  ParkedThread metadataWorker_;
  // Last, so it stops (finishing the store call under way) before anything else goes. Null only
  // once retired.
  std::unique_ptr<BrandKitWorker> brandKitWorker_ = std::make_unique<BrandKitWorker>();
};

}  // namespace zividadaz::app
