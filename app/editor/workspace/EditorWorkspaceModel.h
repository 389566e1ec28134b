#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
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
#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "app/editor/inspector/framing/FramingBackgroundAsset.h"
#include "app/editor/preview/MediaPreviewPlayer.h"
#include "app/editor/preview/MissingAudioFileLog.h"
#include "app/editor/preview/PreviewCompositorRequest.h"
#include "app/editor/preview/PreviewFrameFeed.h"
#include "app/editor/preview/PreviewPlayer.h"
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
#include "engine/support/errors/RecoverableFailure.h"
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

// The editor's model of one open project. Every edit is one change of the session followed by a
// refresh that publishes every derived field again from the session's accessors and, where the
// edit changes the picture, asks the preview's compositor again; the preview plays the screen
// movie while a ticker publishes the playhead.
//
// Every published field has a typed getter and a signal that is emitted on every assignment, also
// when the value stays the same; views read them and call the operations. Lives on the Qt main
// thread and asserts it; the movie's metadata is probed on a worker whose result comes back to the
// main thread only while the model still exists.
class EditorWorkspaceModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The editor's workspace is made by the recorder model for an open project.")

  Q_PROPERTY(QString packagePath READ packagePath NOTIFY packageURLChanged)
  // Read again at every refresh, which announces the package each time.
  Q_PROPERTY(bool cursorExcluded READ cursorExcluded NOTIFY packageURLChanged)
  Q_PROPERTY(QString selectedInspectorTrack READ selectedInspectorTrackText NOTIFY selectedInspectorTrackChanged)
  Q_PROPERTY(QStringList inspectorTrackOptions READ inspectorTrackOptionTexts CONSTANT)
  Q_PROPERTY(bool previewHalfResolution READ previewHalfResolution NOTIFY previewPerformanceChanged)
  Q_PROPERTY(bool previewReduceBlurWhileScrubbing READ previewReduceBlurWhileScrubbing NOTIFY previewPerformanceChanged)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
  Q_PROPERTY(double previewDuration READ previewDuration NOTIFY previewDurationChanged)
  Q_PROPERTY(double trimStartTime READ trimStartTime NOTIFY trimRangeChanged)
  Q_PROPERTY(double trimEndTime READ trimEndTime NOTIFY trimRangeChanged)
  Q_PROPERTY(double trimmedDuration READ trimmedDuration NOTIFY trimmedDurationChanged)
  Q_PROPERTY(bool isTrimActive READ isTrimActive NOTIFY isTrimActiveChanged)
  Q_PROPERTY(double previewPlayhead READ previewPlayhead NOTIFY previewPlayheadChanged)
  Q_PROPERTY(bool isPreviewPlaying READ isPreviewPlaying NOTIFY isPreviewPlayingChanged)
  Q_PROPERTY(QSizeF previewSourceSize READ previewSourceSizeQt NOTIFY previewSourceSizeChanged)
  Q_PROPERTY(QString selectedExportPresetID READ selectedExportPresetIDText NOTIFY selectedExportPresetIDChanged)
  Q_PROPERTY(QString brandKitStatusMessage READ brandKitStatusMessageText NOTIFY brandKitStatusMessageChanged)
  // The preview's frames for the canvas; made on first use, so only a view listens to the mailbox.
  Q_PROPERTY(zividadaz::app::PreviewFrameFeed* previewFrameFeed READ previewFrameFeed CONSTANT)
  // The recording's own picture behind each preview frame, before any effect: what the crop editor
  // draws over. Made on first use, like the preview's feed.
  Q_PROPERTY(zividadaz::app::PreviewFrameFeed* previewSourceFeed READ previewSourceFeed CONSTANT)

 public:
  // The eleven inspector modules, in the inspector's order.
  static const std::vector<std::string>& inspectorTrackOptions();
  // Shortest trim, in seconds.
  static constexpr double kMinimumTrimDuration = 1.0 / 60.0;

  // Publishes the session's state, opens the player for the package's screen movie (probing its
  // metadata in the background) and asks for the preview's first compositor. A `previewFPS` below 1 or not finite
  // counts as 1.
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

  // --- Published fields ---
  const std::filesystem::path& packageURL() const { return packageURL_; }
  // The open project's manifest flag: true when the screen movie holds no system cursor, so the
  // drawn cursor is the only one. Read from the session's package on every call, never cached.
  bool cursorExcluded() const { return session_->package().manifest().cursorExcluded; }
  const std::string& selectedInspectorTrack() const { return selectedInspectorTrack_; }
  const std::vector<TimelineClip>& videoClips() const { return videoClips_; }
  const CropRegion& cropRegion() const { return cropRegion_; }
  const std::vector<SpeedRegion>& speedRegions() const { return speedRegions_; }
  const std::vector<ZoomSegment>& zoomSegments() const { return zoomSegments_; }
  const CursorStyle& cursorStyle() const { return cursorStyle_; }
  const TypingStyle& typingStyle() const { return typingStyle_; }
  const std::vector<AnnotationRegion>& annotationRegions() const { return annotationRegions_; }
  const std::vector<ExtraAudioRegion>& extraAudioRegions() const { return extraAudioRegions_; }
  const FramingStyle& framingStyle() const { return framingStyle_; }
  const std::vector<FramingBackgroundAsset>& framingBackgroundAssets() const { return framingBackgroundAssets_; }
  const WatermarkStyle& watermarkStyle() const { return watermarkStyle_; }
  const CameraPiPStyle& cameraPiPStyle() const { return cameraPiPStyle_; }
  const MotionBlurStyle& motionBlurStyle() const { return motionBlurStyle_; }
  const AudioMixState& audioMix() const { return audioMix_; }
  const std::vector<BrandKitPreset>& brandKitPresets() const { return brandKitPresets_; }
  const std::optional<std::string>& brandKitStatusMessage() const { return brandKitStatusMessage_; }
  const PreviewPerformanceProfile& previewPerformance() const { return previewPerformance_; }
  bool canUndo() const { return canUndo_; }
  bool canRedo() const { return canRedo_; }
  double previewDuration() const { return previewDuration_; }
  const ClipTimeRange& trimRange() const { return trimRange_; }
  double trimmedDuration() const { return trimmedDuration_; }
  bool isTrimActive() const { return isTrimActive_; }
  double previewPlayhead() const { return previewPlayhead_; }
  const std::optional<Size2D>& previewSourceSize() const { return previewSourceSize_; }
  bool isPreviewPlaying() const { return isPreviewPlaying_; }
  // Shared with the preview views, which only read it; null without a movie.
  PreviewPlayer* previewPlayer() const { return previewPlayer_.get(); }
  // Where the preview's frames arrive (from the renderer's threads), for the view that shows them;
  // it outlives the model when the view holds it. Nothing is posted without `drawPreview`.
  std::shared_ptr<render::PreviewFrameMailbox> previewFrameMailbox() const { return previewMailbox_; }
  PreviewFrameFeed* previewFrameFeed();
  // The uncomposited picture of the recording at the shown frame's time, posted with each frame.
  std::shared_ptr<render::PreviewFrameMailbox> previewSourceMailbox() const { return previewSourceMailbox_; }
  PreviewFrameFeed* previewSourceFeed();
  const ExportCapabilitySnapshot& exportCapabilities() const { return exportCapabilities_; }
  const std::vector<ExportPreset>& exportPresets() const { return exportPresets_; }
  const std::string& selectedExportPresetID() const { return selectedExportPresetID_; }

  // --- Plain state ---
  ObservableEditorSession& sessionModel() { return *session_; }
  double previewFPS() const { return previewFPS_; }
  // What the preview's compositor was last asked to draw (also where nothing is drawn): the
  // timeline reframed for the selected export aspect, and the picture's size, rate and blur.
  const PreviewCompositorRequest& previewRequest() const { return *previewRequest_; }
  const std::optional<double>& mediaDuration() const { return mediaDuration_; }
  bool hasCustomizedExportPreset() const { return hasCustomizedExportPreset_; }

  // --- Operations ---
  // Whether an edit changes what the preview draws (its compositor is asked again).
  enum class PreviewRebuild { keep, rebuild };
  // One undoable change of the timeline, then a refresh.
  void mutateTimeline(const std::function<void(TimelineModel&)>& change, PreviewRebuild rebuild);

  Q_INVOKABLE void setInspectorTrack(const QString& name);
  void setInspectorTrack(const std::string& name);
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void generateAutoZooms();
  Q_INVOKABLE void setPreviewHalfResolution(bool on);
  Q_INVOKABLE void setPreviewReduceBlurWhileScrubbing(bool on);

  // A preview canvas's size in device pixels. Every canvas shows the same frames, drawn once to fit
  // the largest width and the largest height of the canvases told (within the viewport). A side
  // below 1 withdraws `canvas` (hidden); so does its destruction. A null canvas is ignored.
  Q_INVOKABLE void setPreviewCanvasSize(QObject* canvas, int widthPx, int heightPx);

  // Preview playback. A scrub is not held to the trim range; playing is.
  Q_INVOKABLE void setPreviewPlayhead(double seconds);
  Q_INVOKABLE void togglePreviewPlayback();
  Q_INVOKABLE void pausePreview();
  // Where playback stops: the trim end while a trim is active, else the take's end.
  double playbackEndTime() const;

  // Export presets.
  const ExportPreset& selectedExportPreset() const;
  Q_INVOKABLE void setExportPreset(const QString& id);
  void setExportPreset(const std::string& id);
  void setExportAspect(ExportAspectPreset aspect);
  // Selects the aspect and crops the picture to its centred frame.
  void applyAspectFrame(ExportAspectPreset aspect);

  // Timeline edits: each clamps its value, changes one field in one undoable step and refreshes.
  // None fails: a number that is not finite and that no rule replaces leaves its field as it was.
  void setCropRegion(const CropRegion& region);
  Q_INVOKABLE void setCropX(double x);
  Q_INVOKABLE void setCropY(double y);
  Q_INVOKABLE void setCropWidth(double width);
  Q_INVOKABLE void setCropHeight(double height);

  void addSpeedRegion(double startTime, double endTime, PlaybackSpeed speed);
  void setSpeedRegionBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end);
  void setSpeedRegionSpeed(const Uuid& regionID, PlaybackSpeed speed);
  void deleteSpeedRegion(const Uuid& regionID);

  void setZoomSegmentTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style);
  void setZoomSegmentEnabled(const Uuid& segmentID, bool enabled);
  void updateZoomSegmentBounds(const Uuid& segmentID, std::optional<double> start, std::optional<double> end);
  // Unknown ids do nothing at all, not even a refresh.
  void setZoomSegmentStartToPlayhead(const Uuid& segmentID);
  void setZoomSegmentEndToPlayhead(const Uuid& segmentID);
  void setZoomSegmentMode(const Uuid& segmentID, ZoomMode mode);
  void deleteZoomSegment(const Uuid& segmentID);

  Q_INVOKABLE void setCursorSizeMultiplier(double value);
  void setCursorSmoothing(CursorSmoothingPreset smoothing);
  Q_INVOKABLE void setCursorHideWhenIdle(bool hide);
  void setCursorBodyStyle(CursorBodyStyle style);
  Q_INVOKABLE void setCursorShakeReduction(double value);
  Q_INVOKABLE void setCursorGlyphStabilization(double seconds);
  void setCursorClickHighlight(ClickHighlightStyle style);
  void setCursorGlyphSelectionMode(CursorGlyphSelectionMode mode);
  void setCursorSelectedGlyph(CursorGlyphKind glyph);
  Q_INVOKABLE void setCursorClickHighlightDuration(double seconds);
  Q_INVOKABLE void setCursorClickHighlightIntensity(double value);
  void setCursorTrailStyle(CursorTrailStyle style);
  Q_INVOKABLE void setCursorTrailLength(double seconds);
  Q_INVOKABLE void setCursorTrailIntensity(double value);
  void setCursorEndBehavior(CursorEndBehavior behavior);
  Q_INVOKABLE void setCursorEndLoopDuration(double seconds);
  Q_INVOKABLE void setCursorHideDuringZoomSegments(bool hide);
  Q_INVOKABLE void setCursorIdleHideAfter(double seconds);
  Q_INVOKABLE void setCursorIdleFadeDuration(double seconds);

  Q_INVOKABLE void setTypingEnabled(bool enabled);
  Q_INVOKABLE void setTypingBurstGap(double seconds);
  Q_INVOKABLE void setTypingHoldDuration(double seconds);
  Q_INVOKABLE void setTypingFadeDuration(double seconds);
  Q_INVOKABLE void setTypingMaxVisibleChips(int count);

  Q_INVOKABLE void setFramingPadding(double value);
  Q_INVOKABLE void setFramingCornerRadius(double value);
  Q_INVOKABLE void setFramingShadowOpacity(double value);
  Q_INVOKABLE void setFramingShadowBlur(double value);
  void setFramingBackground(const BackgroundStyle& background);
  // Rescans the package's background folders; no edit and no refresh.
  Q_INVOKABLE void refreshFramingBackgroundAssets();

  Q_INVOKABLE void setWatermarkEnabled(bool enabled);
  void setWatermarkKind(WatermarkKind kind);
  Q_INVOKABLE void setWatermarkText(const QString& text);
  void setWatermarkText(std::string_view text);
  void setWatermarkImagePath(std::optional<std::string_view> path);
  Q_INVOKABLE void setWatermarkOpacity(double value);
  Q_INVOKABLE void setWatermarkWidthFraction(double value);
  Q_INVOKABLE void setWatermarkMarginFraction(double value);
  void setWatermarkAnchor(WatermarkAnchor anchor);
  Q_INVOKABLE void setWatermarkShadowEnabled(bool enabled);

  Q_INVOKABLE void setCameraPiPEnabled(bool enabled);
  void setCameraPiPAnchor(CameraPiPAnchor anchor);
  Q_INVOKABLE void setCameraPiPWidthFraction(double value);
  Q_INVOKABLE void setCameraPiPMarginFraction(double value);
  void setCameraPiPShape(CameraPiPShape shape);
  void setCameraPiPLayoutMode(CameraPiPLayoutMode mode);
  Q_INVOKABLE void setCameraPiPFocusReactionStrength(double value);
  void setCameraPiPBackgroundTreatment(CameraPiPBackgroundTreatment treatment);

  Q_INVOKABLE void setMotionBlurIntensity(double value);

  // A new region goes on top of the others, in the default call-out look.
  void addAnnotation(AnnotationType type, double startTime, double endTime, std::string content);
  void updateAnnotation(const AnnotationRegion& region);
  void deleteAnnotation(const Uuid& id);
  void addExtraAudioRegion(std::string_view filePath, double startTime, double endTime, double volume);
  void updateExtraAudioRegion(const ExtraAudioRegion& region);
  void deleteExtraAudioRegion(const Uuid& id);

  // The kept range; a range covering the whole take is stored as no trim. The compositor is kept.
  Q_INVOKABLE void setTrimStart(double seconds);
  Q_INVOKABLE void setTrimEnd(double seconds);

  // A pointer drag's changes as one undo step (`EditorSession::beginGesture`): the crop and trim
  // editors open a gesture on press and close it on release or cancel; every change in between
  // still reaches the session and the preview at once.
  Q_INVOKABLE void beginEditGesture();
  Q_INVOKABLE void endEditGesture();

  // One-click looks: the fields a look sets are edited one by one, as one undo step.
  void applyWorkflowShortcut(EditorWorkflowShortcutID id);

  // Brand kits. The library is read and written on the model's brand-kit worker, one call after
  // another; the results come back to the main thread (list first, then the sentence) only while
  // the model exists. Every outcome ends in `brandKitStatusMessage`.
  Q_INVOKABLE void refreshBrandKits();
  Q_INVOKABLE void createBrandKit(const QString& name, const QString& author);
  void createBrandKit(std::string_view name, std::string_view author);
  void applyBrandKit(const Uuid& id);
  void renameBrandKit(const Uuid& id, std::string newName);
  void duplicateBrandKit(const Uuid& id, std::optional<std::string> name);
  void deleteBrandKit(const Uuid& id);
  Q_INVOKABLE void resetBrandKitsToDefaults();

 signals:
  void packageURLChanged();
  void selectedInspectorTrackChanged();
  void videoClipsChanged();
  void cropRegionChanged();
  void speedRegionsChanged();
  void zoomSegmentsChanged();
  void cursorStyleChanged();
  void typingStyleChanged();
  void annotationRegionsChanged();
  void extraAudioRegionsChanged();
  void framingStyleChanged();
  void framingBackgroundAssetsChanged();
  void watermarkStyleChanged();
  void cameraPiPStyleChanged();
  void motionBlurStyleChanged();
  void audioMixChanged();
  void brandKitPresetsChanged();
  void brandKitStatusMessageChanged();
  void previewPerformanceChanged();
  void canUndoChanged();
  void canRedoChanged();
  void previewDurationChanged();
  void trimRangeChanged();
  void trimmedDurationChanged();
  void isTrimActiveChanged();
  void previewPlayheadChanged();
  void previewSourceSizeChanged();
  void isPreviewPlayingChanged();
  void previewPlayerChanged();
  void exportCapabilitiesChanged();
  void exportPresetsChanged();
  void selectedExportPresetIDChanged();

 private:
  // The name the main-thread checks of every member report.
  static constexpr const char* kOwner = "EditorWorkspaceModel";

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

  // Assigns and notifies, whether or not the value changed.
  template <class T, class U>
  void publish(T& field, U&& value, void (EditorWorkspaceModel::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }

  void refreshDerivedState(PreviewRebuild rebuild);
  // The refresh with what it would otherwise ask the capability service and the package folders.
  void refreshDerivedState(PreviewRebuild rebuild, ExportCapabilitySnapshot capabilities,
                           std::vector<ExportPreset> presets, std::vector<FramingBackgroundAsset> backgroundAssets);
  // Whether the compositor was last asked for the export aspect and source shape as they are now.
  bool previewRequestIsCurrent() const;
  // The source size the compositor reframes for: the drawn picture's, else the probed movie's.
  Size2D previewReframingSize() const;
  // Stores a number the edit computed, unless it is not finite (the session refuses those): then
  // only the refresh runs.
  void editNumber(double value, double& (*field)(TimelineModel&));
  // Runs one session operation at the model's edge: its failure is logged once, never thrown.
  template <class Operation>
  void guarded(const char* context, Operation&& operation);
  void applyCursorLook(EditorWorkflowShortcutID id);
  void applyTypingLook(EditorWorkflowShortcutID id);
  void applyFramingLook(EditorWorkflowShortcutID id);
  void applyWatermarkLook(EditorWorkflowShortcutID id);
  void applyCameraLook(EditorWorkflowShortcutID id);
  // What runs on the main thread once a brand-kit call succeeded.
  using BrandKitFinish = std::function<void(EditorWorkspaceModel&)>;
  // Runs `call` on the worker; a throw from it publishes `failureSentence` instead.
  void runOnBrandKitStore(std::function<BrandKitFinish(BrandKitStore&)> call, std::string failureSentence);
  void publishBrandKitStatus(std::optional<std::string> status);
  // Reloads the list after a change; on the main thread the list is published, then `sentence`.
  static BrandKitFinish reloadThen(BrandKitStore& store, std::string sentence);
  void publishTrim();

  void configurePreviewPlayer(const std::filesystem::path& movie, bool movieExists,
                              std::shared_ptr<const EditorSession> openedSession);
  void seekPreviewPlayer(double seconds);
  void updatePreviewPlaybackRange();
  void startPreview();
  void advancePlayback();
  double playbackClock() const;
  // Probes `movie` on a worker, which also starts the preview's drawing and makes its first sound
  // from `openedSession` (the session as opened).
  void updatePreviewMediaMetadata(const std::filesystem::path& movie, std::shared_ptr<const EditorSession> openedSession);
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

  QString packagePath() const;
  QString selectedInspectorTrackText() const { return QString::fromStdString(selectedInspectorTrack_); }
  static QStringList inspectorTrackOptionTexts();
  bool previewHalfResolution() const { return previewPerformance_.halfResolution; }
  bool previewReduceBlurWhileScrubbing() const { return previewPerformance_.reduceBlurSamplesWhileScrubbing; }
  double trimStartTime() const { return trimRange_.startTime; }
  double trimEndTime() const { return trimRange_.endTime; }
  QSizeF previewSourceSizeQt() const;
  QString selectedExportPresetIDText() const { return QString::fromStdString(selectedExportPresetID_); }
  QString brandKitStatusMessageText() const;

  // Published fields, in declaration order.
  std::filesystem::path packageURL_;
  std::string selectedInspectorTrack_;
  std::vector<TimelineClip> videoClips_;
  CropRegion cropRegion_;
  std::vector<SpeedRegion> speedRegions_;
  std::vector<ZoomSegment> zoomSegments_;
  CursorStyle cursorStyle_;
  TypingStyle typingStyle_;
  std::vector<AnnotationRegion> annotationRegions_;
  std::vector<ExtraAudioRegion> extraAudioRegions_;
  FramingStyle framingStyle_;
  std::vector<FramingBackgroundAsset> framingBackgroundAssets_;
  WatermarkStyle watermarkStyle_;
  CameraPiPStyle cameraPiPStyle_;
  MotionBlurStyle motionBlurStyle_;
  AudioMixState audioMix_;
  std::vector<BrandKitPreset> brandKitPresets_;
  std::optional<std::string> brandKitStatusMessage_;
  PreviewPerformanceProfile previewPerformance_;
  bool canUndo_ = false;
  bool canRedo_ = false;
  double previewDuration_ = 0;
  ClipTimeRange trimRange_;
  double trimmedDuration_ = 0;
  bool isTrimActive_ = false;
  double previewPlayhead_ = 0;
  std::optional<Size2D> previewSourceSize_;
  bool isPreviewPlaying_ = false;
  std::unique_ptr<PreviewPlayer> previewPlayer_;
  ExportCapabilitySnapshot exportCapabilities_;
  std::vector<ExportPreset> exportPresets_;
  std::string selectedExportPresetID_;

  // Plain fields.
  std::unique_ptr<ObservableEditorSession> session_;
  // How often the session changed since it was opened: a sound made elsewhere from the session as
  // opened is the workspace's own only while this is 0.
  std::uint64_t sessionChangesSinceOpen_ = 0;
  Subscription sessionChanges_;
  EffectGraphRenderer renderer_;
  double previewFPS_ = 1;
  EditorWorkspaceServices services_;
  // Shared with the compositor's worker, which reads it; never null.
  std::shared_ptr<const PreviewCompositorRequest> previewRequest_ = std::make_shared<PreviewCompositorRequest>();
  bool previewRequested_ = false;  // `previewRequest_` was made from the session
  std::optional<double> mediaDuration_;
  bool hasCustomizedExportPreset_ = false;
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
  // The recorded events the compositors draw: the session's as opened, shared with the plan.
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
  ParkedThread metadataWorker_;
  RecoverableFailureLog failureLog_{"ZividadazApp", "EditorWorkspaceModel"};
  // Last, so it stops (finishing the store call under way) before anything else goes. Null only
  // once retired.
  std::unique_ptr<BrandKitWorker> brandKitWorker_ = std::make_unique<BrandKitWorker>();
};

}  // namespace zividadaz::app
