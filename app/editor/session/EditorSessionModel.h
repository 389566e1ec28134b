#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/session/FramingBackgroundAsset.h"
#include "app/editor/preview/PreviewPlayer.h"
#include "engine/export/ExportPreset.h"
#include "engine/services/BrandKitPreset.h"
#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/session/ObservableEditorSession.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app {

// The open session as the editor's views see it: every field they read, published with a signal,
// and the edit road every edit takes (`mutateTimeline`, `perform`): one change of the session,
// then a refresh that publishes every field again from the session's accessors. The edits of each
// inspector module are role objects over this road, beside their views (`CropEdits`,
// `RegionEdits`, `CursorEdits` …); the workspace (`EditorWorkspaceModel`) holds the session's life
// and the preview, and completes the refresh with the preview's part.
//
// Every published field has a typed getter and a signal that is emitted on every assignment, also
// when the value stays the same. Lives on the Qt main thread and asserts it.
class EditorSessionModel : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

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

 public:
  // The eleven inspector modules, in the inspector's order.
  static const std::vector<std::string>& inspectorTrackOptions();
  // Shortest trim, in seconds.
  static constexpr double kMinimumTrimDuration = 1.0 / 60.0;

  explicit EditorSessionModel(std::unique_ptr<ObservableEditorSession> session, QObject* parent = nullptr);
  ~EditorSessionModel() override;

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
  // The movie's length as it told it; infinite until then (or when it cannot).
  double movieSeconds() const { return movieSeconds_; }
  const ClipTimeRange& trimRange() const { return trimRange_; }
  double trimmedDuration() const { return trimmedDuration_; }
  bool isTrimActive() const { return isTrimActive_; }
  double previewPlayhead() const { return previewPlayhead_; }
  const std::optional<Size2D>& previewSourceSize() const { return previewSourceSize_; }
  bool isPreviewPlaying() const { return isPreviewPlaying_; }
  // Shared with the preview views, which only read it; null without a movie.
  virtual PreviewPlayer* previewPlayer() const = 0;
  const ExportCapabilitySnapshot& exportCapabilities() const { return exportCapabilities_; }
  const std::vector<ExportPreset>& exportPresets() const { return exportPresets_; }
  const std::string& selectedExportPresetID() const { return selectedExportPresetID_; }
  const ExportPreset& selectedExportPreset() const;
  bool hasCustomizedExportPreset() const { return hasCustomizedExportPreset_; }
  // Where playback stops: the trim end while a trim is active, else the take's end.
  double playbackEndTime() const;

  ObservableEditorSession& sessionModel() { return *session_; }

  // --- The edit road ---
  // Whether an edit changes what the preview draws (its compositor is asked again).
  enum class PreviewRebuild { keep, rebuild };
  // One undoable change of the timeline, then a refresh.
  void mutateTimeline(const std::function<void(TimelineModel&)>& change, PreviewRebuild rebuild);
  // Stores a number an edit computed, unless it is not finite (the session refuses those): then
  // only the refresh runs.
  void editNumber(double value, double& (*field)(TimelineModel&));
  // One session operation (`ObservableEditorSession::perform`), then a refresh; a failure is
  // logged under `context`, never thrown.
  template <class Operation>
  void perform(const char* context, Operation&& operation, PreviewRebuild rebuild) {
    assertOnMainThread();
    try {
      session_->perform(std::forward<Operation>(operation));
    } catch (const std::exception& failure) {
      failureLog_.log(context, failure);
    }
    refreshDerivedState(rebuild);
  }
  // Publishes every field again, as after an edit.
  void refresh(PreviewRebuild rebuild);

  Q_INVOKABLE void setInspectorTrack(const QString& name);
  void setInspectorTrack(const std::string& name);
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void setPreviewHalfResolution(bool on);
  Q_INVOKABLE void setPreviewReduceBlurWhileScrubbing(bool on);
  // Rescans the package's background folders; no edit and no refresh.
  Q_INVOKABLE void refreshFramingBackgroundAssets();

  // A pointer drag's changes as one undo step (`EditorSession::beginGesture`): the crop and trim
  // editors open a gesture on press and close it on release or cancel; every change in between
  // still reaches the session and the preview at once.
  Q_INVOKABLE void beginEditGesture();
  Q_INVOKABLE void endEditGesture();

  // One press of the user that makes several edits (a look, a quick frame) as one gesture for as
  // long as it lives: one undo takes all of it back, and nothing changed leaves no step.
  class EditGestureScope {
   public:
    explicit EditGestureScope(EditorSessionModel& road) : road_(road) { road_.beginEditGesture(); }
    ~EditGestureScope() { road_.endEditGesture(); }
    EditGestureScope(const EditGestureScope&) = delete;
    EditGestureScope& operator=(const EditGestureScope&) = delete;

   private:
    EditorSessionModel& road_;
  };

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

 protected:
  // The name the main-thread checks of every member report.
  static constexpr const char* kOwner = "EditorWorkspaceModel";
  void assertOnMainThread() const;

  // Assigns and notifies, whether or not the value changed.
  template <class T, class U>
  void publish(T& field, U&& value, void (EditorSessionModel::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  // The refresh after an edit: the session's fields (`publishSessionState`), then the preview's.
  virtual void refreshDerivedState(PreviewRebuild rebuild) = 0;
  // Publishes the session's fields, with what would otherwise be asked of the capability service
  // and the package folders, and the take's length: `mediaDuration` once the movie has told it
  // (above 0), else what the events and edits reach; then the trim.
  void publishSessionState(ExportCapabilitySnapshot capabilities, std::vector<ExportPreset> presets,
                           std::vector<FramingBackgroundAsset> backgroundAssets, double mediaDuration);
  void publishTrim();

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
  double movieSeconds_ = std::numeric_limits<double>::infinity();
  ClipTimeRange trimRange_;
  double trimmedDuration_ = 0;
  bool isTrimActive_ = false;
  double previewPlayhead_ = 0;
  std::optional<Size2D> previewSourceSize_;
  bool isPreviewPlaying_ = false;
  ExportCapabilitySnapshot exportCapabilities_;
  std::vector<ExportPreset> exportPresets_;
  std::string selectedExportPresetID_;

  std::unique_ptr<ObservableEditorSession> session_;
  bool hasCustomizedExportPreset_ = false;
  RecoverableFailureLog failureLog_{"ZividadazApp", "EditorWorkspaceModel"};
};

}  // namespace zividadaz::app
