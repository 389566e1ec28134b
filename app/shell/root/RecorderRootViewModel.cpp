#include "app/shell/root/RecorderRootViewModel.h"

#include <QVariantMap>

#include <array>

#include <utility>

#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/export/EditorExportRun.h"
#include "app/editor/inspector/regions/AudioMixEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/windows/AreaCaptureSelecting.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/x11/X11WindowListWatch.h"
#include "app/shell/ShellEnums.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/presenters/RecordDeckPresenter.h"
#include "app/shell/presenters/WorkflowFeedbackBuilder.h"
#include "app/shell/root/RecorderCommands.h"
#include "app/shell/root/ShellClock.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

// Every published field the texts read; the signals fire on each assignment, also of an equal
// value, so a burst of them is folded into one refresh.
constexpr std::array kPresentedFields{
    &RecorderAppModel::statusMessageChanged,
    &RecorderAppModel::errorMessageChanged,
    &RecorderAppModel::isRecordingChanged,
    &RecorderAppModel::isRecordingPausedChanged,
    &RecorderAppModel::isBusyChanged,
    &RecorderAppModel::countdownRemainingSecondsChanged,
    &RecorderAppModel::recordingMarkersChanged,
    &RecorderAppModel::recordingStartedAtChanged,
    &RecorderAppModel::screenPermissionChanged,
    &RecorderAppModel::microphonePermissionChanged,
    &RecorderAppModel::includeMicrophoneChanged,
    &RecorderAppModel::selectedCaptureModeChanged,
    &RecorderAppModel::selectedSourceIDChanged,
    &RecorderAppModel::selectedAreaSelectionChanged,
    &RecorderAppModel::availableSourcesChanged,
    &RecorderAppModel::preflightWarningsChanged,
    &RecorderAppModel::preflightSummaryChanged,
    &RecorderAppModel::captureValidationSummaryChanged,
    &RecorderAppModel::lifecycleErrorChanged,
    &RecorderAppModel::lifecycleStateChanged,
    &RecorderAppModel::editorWorkspaceChanged,
    &RecorderAppModel::saveFailureChanged,
    &RecorderAppModel::failedOpenChanged,
};
// The same for the export's fields.
constexpr std::array kPresentedExportFields{
    &EditorExportRun::isExportingChanged,           &EditorExportRun::exportProgressChanged,
    &EditorExportRun::exportProgressMessageChanged, &EditorExportRun::exportRecoveryMessageChanged,
    &EditorExportRun::lastExportURLChanged,
};

QColor paletteColour(PaletteColor entry) { return RivudadiRudozi::shared().colour(entry); }

// A damaged recorded sound's card action: `role` muted in one undoable step, then the project
// exported again. A refused export (none open, one running) is said by the run; the role stays as
// it was.
void muteAndExport(EditorWorkspaceModel* workspace, EditorExportRun& run, AudioTrackRole role) {
  if (workspace != nullptr && !run.isExporting()) AudioMixEdits(*workspace).setRoleMuted(role, true);
  run.start(workspace, EditorExportRun::Done());
}

}  // namespace

void RecorderRootViewServices::raiseAndActivate(QWindow& window) {
  window.raise();
  window.requestActivate();
}

RecorderRootViewModel::RecorderRootViewModel(RecorderRootViewServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), model_(services_.model) {
  assertMainThread("RecorderRootViewModel");
  for (const auto field : kPresentedFields) connect(&model_, field, this, &RecorderRootViewModel::scheduleRefresh);
  for (const auto field : kPresentedExportFields) {
    connect(&services_.exportRun, field, this, &RecorderRootViewModel::scheduleRefresh);
  }
  connect(&model_, &RecorderAppModel::isRecordingChanged, this, &RecorderRootViewModel::followCaptureLock);
  connect(&model_, &RecorderAppModel::countdownRemainingSecondsChanged, this,
          &RecorderRootViewModel::followCaptureLock);
  connect(&model_, &RecorderAppModel::editorWorkspaceChanged, this, &RecorderRootViewModel::followEditorWorkspace);
  connect(&model_, &RecorderAppModel::availableSourcesChanged, this, &RecorderRootViewModel::refreshPickerSources);
  if (services_.windowList != nullptr) {
    connect(services_.windowList, &X11WindowListWatch::changed, this, &RecorderRootViewModel::followWindowList);
  }
  connect(&services_.clock, &ShellClock::ticked, this, &RecorderRootViewModel::clockTicked);
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this,
          &RecorderRootViewModel::presentationChanged);

  // A project already open when the window appears shows the editor.
  if (model_.editorWorkspace() != nullptr) selectedTab_ = RecorderRootTab::editor;
  wasCaptureLocked_ = captureControlsLockedNow();
  if (wasCaptureLocked_) services_.clock.start();
  refreshPickerSources();
  shown_ = present(RecorderShellSnapshot::capture(model_, services_.exportRun, services_.clock.now()));
  launcher_ = std::make_unique<RecordingLauncherViewModel>(model_, services_.areaCaptureSelectionController, *this);
}

RecorderRootViewModel::~RecorderRootViewModel() = default;

void RecorderRootViewModel::reportWindow(QQuickWindow* window) {
  if (window == nullptr) return;
  // Each controller keeps the same window only once.
  services_.recordingWorkspaceController.attachMainWindow(window);
  services_.previewWindowController.attachMainWindow(window);
  services_.areaCaptureSelectionController.attachMainWindow(window);
  if (window_ != window) {
    window_ = window;
    // The recorder's one-time start-up work begins once its window has first been drawn, so the
    // window is on screen before the permission and source checks run; the model ignores a
    // second bootstrap.
    connect(
        window, &QQuickWindow::frameSwapped, this, [this] { model_.bootstrap(); }, Qt::SingleShotConnection);
  }
  if (!hasActivatedMainWindow_) {
    hasActivatedMainWindow_ = true;
    if (services_.activateWindow) services_.activateWindow(*window);
  }
}

void RecorderRootViewModel::refresh() {
  isRefreshPending_ = false;
  show(present(RecorderShellSnapshot::capture(model_, services_.exportRun, services_.clock.now())));
}

QVariantList RecorderRootViewModel::tabs() const {
  QVariantList tabs;
  for (const RecorderRootTab tab : kRecorderRootTabs) {
    tabs.append(QVariantMap{{QStringLiteral("tab"), static_cast<int>(tab)},
                            {QStringLiteral("title"), QString::fromLatin1(recorderRootTabTitle(tab))},
                            {QStringLiteral("symbol"), QString::fromLatin1(recorderRootTabSymbol(tab))}});
  }
  return tabs;
}

void RecorderRootViewModel::setEditorPreviewMaximized(bool maximized) {
  if (isEditorPreviewMaximized_ == maximized) return;
  isEditorPreviewMaximized_ = maximized;
  emit editorPreviewMaximizedChanged();
}

void RecorderRootViewModel::setPresetDraftName(const QString& name) {
  if (presetDraftName_ == name) return;
  presetDraftName_ = name;
  emit presetDraftNameChanged();
}

QColor RecorderRootViewModel::runtimeColour() const { return paletteColour(shown_.runtime.colour); }
QColor RecorderRootViewModel::masterClockColour() const { return paletteColour(shown_.masterClockColour); }
QColor RecorderRootViewModel::guidanceColour() const { return paletteColour(shown_.guidanceColour); }
QColor RecorderRootViewModel::recordingDetailColour() const { return paletteColour(shown_.recordingDetail.colour); }

QVariantList RecorderRootViewModel::setupSteps() const {
  QVariantList steps;
  steps.reserve(static_cast<qsizetype>(shown_.steps.size()));
  for (const RecordSetupChecklistStep& step : shown_.steps) {
    steps.append(QVariant::fromValue(RecordSetupChecklistStepValue(step)));
  }
  return steps;
}

WorkflowFeedbackInsightValue RecorderRootViewModel::feedbackInsight() const {
  return shown_.insight ? WorkflowFeedbackInsightValue(*shown_.insight) : WorkflowFeedbackInsightValue();
}

QString RecorderRootViewModel::selectedSourceID() const { return model_.selectedSourceID(); }

void RecorderRootViewModel::handleWorkflowAction(WorkflowFeedbackAction action) {
  using PermissionState = RecorderAppModel::PermissionState;
  switch (action) {
    case WorkflowFeedbackAction::cancelExport:
      services_.exportRun.cancel();
      return;
    case WorkflowFeedbackAction::chooseSource:
      setSelectedTab(RecorderRootTab::record);
      if (!captureControlsLockedNow()) setSourcePickerPresented(true);
      return;
    case WorkflowFeedbackAction::grantMicrophonePermission:
      setSelectedTab(RecorderRootTab::record);
      if (model_.microphonePermission() == PermissionState::denied) {
        model_.openMicrophoneSettings();
      } else {
        model_.requestMicrophonePermission();
      }
      return;
    case WorkflowFeedbackAction::grantScreenPermission:
      setSelectedTab(RecorderRootTab::record);
      if (model_.screenPermission() == PermissionState::denied) {
        model_.openScreenRecordingSettings();
      } else {
        model_.requestScreenPermission();
      }
      return;
    case WorkflowFeedbackAction::openProject:
      setSelectedTab(RecorderRootTab::editor);
      if (services_.chooseProjectToOpen) services_.chooseProjectToOpen();
      return;
    case WorkflowFeedbackAction::showLatestExportInFinder:
      if (const std::optional<std::filesystem::path>& movie = services_.exportRun.lastExportURL()) {
        services_.revealer.reveal(*movie);
      }
      return;
    case WorkflowFeedbackAction::muteMicrophoneAndExport:
      muteAndExport(model_.editorWorkspace(), services_.exportRun, AudioTrackRole::microphone);
      return;
    case WorkflowFeedbackAction::muteSystemAudioAndExport:
      muteAndExport(model_.editorWorkspace(), services_.exportRun, AudioTrackRole::system);
      return;
  }
}

void RecorderRootViewModel::selectTab(int tab) {
  if (tab == static_cast<int>(RecorderRootTab::record) || tab == static_cast<int>(RecorderRootTab::editor)) {
    setSelectedTab(static_cast<RecorderRootTab>(tab));
  }
}

void RecorderRootViewModel::handleWorkflowAction(int action) {
  if (const std::optional<WorkflowFeedbackAction> known = qml::workflowFeedbackAction(action)) {
    handleWorkflowAction(*known);
  }
}

void RecorderRootViewModel::triggerPrimaryControl() {
  switch (shown_.deck.hero.control) {
    case RecordControlsPresenter::PrimaryRecordControl::start:
      startRecording();
      return;
    case RecordControlsPresenter::PrimaryRecordControl::cancelCountdown:
      cancelCountdown();
      return;
    case RecordControlsPresenter::PrimaryRecordControl::stop:
      stopRecording();
      return;
  }
}

void RecorderRootViewModel::startRecording() { model_.armRecordingCountdown(3, false); }

void RecorderRootViewModel::cancelCountdown() { model_.cancelRecordingCountdown(); }

void RecorderRootViewModel::stopRecording() {
  if (services_.commands.stopRecording) services_.commands.stopRecording(model_);
}

void RecorderRootViewModel::quickCapture() {
  if (services_.commands.armQuickCapture) services_.commands.armQuickCapture(model_);
}

void RecorderRootViewModel::markRecordingMoment() { model_.markRecordingMoment(); }

void RecorderRootViewModel::toggleRecordSetup() {
  isRecordSetupExpanded_ = !isRecordSetupExpanded_;
  emit recordSetupExpandedChanged();
}

void RecorderRootViewModel::presentSourcePicker() {
  if (!captureControlsLockedNow()) setSourcePickerPresented(true);
}

void RecorderRootViewModel::selectSource(const QString& id) {
  model_.setSelectedSourceID(id);
  setSourcePickerPresented(false);
}

void RecorderRootViewModel::refreshSources() { model_.refreshSources(); }

void RecorderRootViewModel::dismissSourcePicker() { setSourcePickerPresented(false); }

void RecorderRootViewModel::openSettings() {
  if (services_.openWindow) services_.openWindow(QStringLiteral("settings-window"));
}

RecorderRootViewModel::Presentation RecorderRootViewModel::present(RecorderShellSnapshot snapshot) const {
  namespace deck = RecordDeckPresenter;
  namespace controls = RecordControlsPresenter;
  Presentation presentation;
  presentation.stage = ShellStatusPresenter::statusDockStage(snapshot, selectedTab_);
  presentation.runtime = ShellStatusPresenter::headerRuntime(snapshot);
  presentation.masterClock = deck::masterClockValue(snapshot);
  presentation.masterClockColour = deck::masterClockColour(snapshot);
  presentation.masterStatus = deck::masterStatus(snapshot);
  presentation.guidance = deck::compactRecordGuidance(snapshot);
  presentation.guidanceColour = deck::compactRecordGuidanceColour(snapshot);
  presentation.steps = deck::recordSetupSteps(snapshot);
  presentation.showsSetupRail = deck::shouldShowRecordSetupChecklist(snapshot, presentation.steps);
  presentation.setupSummaryTitle = deck::recordSetupSummaryTitle(presentation.steps);
  presentation.setupSummaryDetail = deck::recordSetupSummaryDetail(presentation.steps);
  presentation.insight = WorkflowFeedbackBuilder::makeInsight(deck::feedbackContext(snapshot, selectedTab_));
  presentation.deck = controls::deckState(snapshot);
  presentation.recordingDetail = controls::recordingDetail(snapshot);
  presentation.snapshot = std::move(snapshot);
  return presentation;
}

void RecorderRootViewModel::show(Presentation presentation) {
  if (presentation == shown_) return;
  shown_ = std::move(presentation);
  emit presentationChanged();
}

void RecorderRootViewModel::scheduleRefresh() {
  if (isRefreshPending_) return;
  isRefreshPending_ = true;
  QMetaObject::invokeMethod(this, &RecorderRootViewModel::refresh, Qt::QueuedConnection);
}

void RecorderRootViewModel::clockTicked() {
  // Only the elapsed label changes with the clock alone; between model changes the rest stays.
  if (!shown_.snapshot.isRecording) return;
  QString label = model_.recordingElapsedLabel(services_.clock.now());
  if (label == shown_.snapshot.recordingElapsedLabel) return;
  RecorderShellSnapshot snapshot = shown_.snapshot;
  snapshot.recordingElapsedLabel = std::move(label);
  show(present(std::move(snapshot)));
}

void RecorderRootViewModel::followCaptureLock() {
  const bool locked = captureControlsLockedNow();
  if (locked == wasCaptureLocked_) return;
  wasCaptureLocked_ = locked;
  if (locked) {
    setSourcePickerPresented(false);
    services_.clock.start();
  } else {
    services_.clock.stop();
  }
}

void RecorderRootViewModel::followEditorWorkspace() {
  EditorWorkspaceModel* workspace = model_.editorWorkspace();
  services_.previewWindowController.syncWorkspace(workspace);
  if (workspace != nullptr) {
    setSelectedTab(RecorderRootTab::editor);
  } else {
    setEditorPreviewMaximized(false);
  }
}

void RecorderRootViewModel::refreshPickerSources() {
  QVariantList sources;
  sources.reserve(static_cast<qsizetype>(model_.availableSources().size()));
  for (const CaptureSourceOption& source : model_.availableSources()) {
    sources.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(source.id)},
                               {QStringLiteral("kind"), static_cast<int>(source.kind)},
                               {QStringLiteral("title"), QString::fromStdString(source.title)},
                               {QStringLiteral("subtitle"), QString::fromStdString(source.subtitle)}});
  }
  pickerSources_ = std::move(sources);
  emit pickerSourcesChanged();
}

void RecorderRootViewModel::setSelectedTab(RecorderRootTab tab) {
  if (selectedTab_ == tab) return;
  selectedTab_ = tab;
  emit selectedTabChanged();
  // Windows may have come or gone while the other tab showed.
  followWindowList();
  // The stage badge and the feedback card read the tab.
  refresh();
}

void RecorderRootViewModel::followWindowList() {
  if (services_.windowList == nullptr || selectedTab_ != RecorderRootTab::record || captureControlsLockedNow()) return;
  model_.relistSources();
}

bool RecorderRootViewModel::captureControlsLockedNow() const {
  return model_.isRecording() || model_.countdownRemainingSeconds().has_value();
}

void RecorderRootViewModel::setSourcePickerPresented(bool presented) {
  if (isSourcePickerPresented_ == presented) return;
  isSourcePickerPresented_ = presented;
  emit sourcePickerPresentedChanged();
}

}  // namespace zividadaz::app
