#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/panels/WorkflowPanelValues.h"
#include "app/shell/presenters/RecordControlsPresenter.h"
#include "app/shell/presenters/RecordSetupChecklistStep.h"
#include "app/shell/presenters/RecorderRootTab.h"
#include "app/shell/presenters/RecorderShellSnapshot.h"
#include "app/shell/presenters/ShellStatusPresenter.h"
#include "app/shell/presenters/WorkflowFeedback.h"
#include "app/shell/root/EditorTabHost.h"
#include "app/shell/root/RecordingLauncherViewModel.h"

namespace zividadaz::app {

class AreaCaptureSelecting;
class EditorExportRun;
class EditorPreviewWindowController;
class FileRevealing;
class RecorderAppModel;
class RecordingWorkspaceController;
class ShellClock;
class X11WindowListWatch;
struct RecorderCommands;

// What the main window's view model works with: the objects of the composition root, the shared
// clock, and the few platform actions it asks for.
struct RecorderRootViewServices {
  RecorderAppModel& model;
  // The export of the open project: its progress and its movie in the texts, and their actions.
  EditorExportRun& exportRun;
  RecordingWorkspaceController& recordingWorkspaceController;
  EditorPreviewWindowController& previewWindowController;
  AreaCaptureSelecting& areaCaptureSelectionController;
  const RecorderCommands& commands;
  ShellClock& clock;
  FileRevealing& revealer;
  // Opens a window by its identifier ("settings-window", "main-window").
  std::function<void(const QString& id)> openWindow;
  // Asks for a project folder and opens it; none does nothing.
  std::function<void()> chooseProjectToOpen;
  // Brings the window forward once the first time it is reported.
  std::function<void(QWindow& window)> activateWindow = raiseAndActivate;
  // The Editor tab's host; none leaves the tab empty.
  EditorTabHost* editorTab = nullptr;
  // Tells when the desktop's windows change; while the Record tab shows and no take runs, the
  // sources (and the applications offered for exclusion) follow. None lists only when asked.
  X11WindowListWatch* windowList = nullptr;

  static void raiseAndActivate(QWindow& window);
};

// The main window's state and decisions: the selected tab, the source picker, the setup rail,
// every status text of the top bar, the Record tab's deck and controls (from the pure presenters,
// over a snapshot of the recorder model), and the window-level hooks: registering the window with
// the three window controllers, activating it once, the model's bootstrap once the window has
// been drawn, following the editor workspace, closing the picker when capture locks. The view
// binds to it and calls its actions; it holds no other state. Texts are recomputed once per burst
// of model changes (queued) and, while recording, once per clock tick. Main thread.
class RecorderRootViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The window manager creates the main window's view model.")

  Q_PROPERTY(int selectedTab READ selectedTabNumber NOTIFY selectedTabChanged)
  Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
  Q_PROPERTY(bool isSourcePickerPresented READ isSourcePickerPresented NOTIFY sourcePickerPresentedChanged)
  Q_PROPERTY(bool isEditorPreviewMaximized READ isEditorPreviewMaximized WRITE setEditorPreviewMaximized NOTIFY
                 editorPreviewMaximizedChanged)
  Q_PROPERTY(bool isRecordSetupExpanded READ isRecordSetupExpanded NOTIFY recordSetupExpandedChanged)
  Q_PROPERTY(QString presetDraftName READ presetDraftName WRITE setPresetDraftName NOTIFY presetDraftNameChanged)
  Q_PROPERTY(bool captureControlsLocked READ captureControlsLocked NOTIFY presentationChanged)

  Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY presentationChanged)
  Q_PROPERTY(int stageTone READ stageTone NOTIFY presentationChanged)
  Q_PROPERTY(QString runtimeLabel READ runtimeLabel NOTIFY presentationChanged)
  Q_PROPERTY(QColor runtimeColour READ runtimeColour NOTIFY presentationChanged)

  Q_PROPERTY(bool showsMasterClock READ captureControlsLocked NOTIFY presentationChanged)
  Q_PROPERTY(QString masterClock READ masterClock NOTIFY presentationChanged)
  Q_PROPERTY(QColor masterClockColour READ masterClockColour NOTIFY presentationChanged)
  Q_PROPERTY(QString masterStatusTitle READ masterStatusTitle NOTIFY presentationChanged)
  Q_PROPERTY(int masterStatusTone READ masterStatusTone NOTIFY presentationChanged)
  Q_PROPERTY(QString guidance READ guidance NOTIFY presentationChanged)
  Q_PROPERTY(QColor guidanceColour READ guidanceColour NOTIFY presentationChanged)

  Q_PROPERTY(bool showsSetupRail READ showsSetupRail NOTIFY presentationChanged)
  Q_PROPERTY(QString setupSummaryTitle READ setupSummaryTitle NOTIFY presentationChanged)
  Q_PROPERTY(QString setupSummaryDetail READ setupSummaryDetail NOTIFY presentationChanged)
  Q_PROPERTY(QVariantList setupSteps READ setupSteps NOTIFY presentationChanged)

  Q_PROPERTY(bool hasFeedbackInsight READ hasFeedbackInsight NOTIFY presentationChanged)
  Q_PROPERTY(zividadaz::app::WorkflowFeedbackInsightValue feedbackInsight READ feedbackInsight NOTIFY
                 presentationChanged)

  Q_PROPERTY(int primaryControl READ primaryControl NOTIFY presentationChanged)
  Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY presentationChanged)
  Q_PROPERTY(QString primarySubtitle READ primarySubtitle NOTIFY presentationChanged)
  Q_PROPERTY(int primaryTone READ primaryTone NOTIFY presentationChanged)
  Q_PROPERTY(bool primaryIsRecording READ primaryIsRecording NOTIFY presentationChanged)
  Q_PROPERTY(bool isPrimaryEnabled READ isPrimaryEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool showsRecordingActions READ showsRecordingActions NOTIFY presentationChanged)
  Q_PROPERTY(bool isQuickCaptureEnabled READ isQuickCaptureEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool isMarkEnabled READ isMarkEnabled NOTIFY presentationChanged)
  Q_PROPERTY(QString recordingDetail READ recordingDetail NOTIFY presentationChanged)
  Q_PROPERTY(QColor recordingDetailColour READ recordingDetailColour NOTIFY presentationChanged)

  Q_PROPERTY(QVariantList pickerSources READ pickerSources NOTIFY pickerSourcesChanged)
  Q_PROPERTY(QString selectedSourceID READ selectedSourceID NOTIFY presentationChanged)
  Q_PROPERTY(zividadaz::app::EditorTabHost* editorTab READ editorTab CONSTANT)
  Q_PROPERTY(zividadaz::app::RecordingLauncherViewModel* launcher READ launcher CONSTANT)

 public:
  // The hero control as QML sees it: RecordControlsPresenter::PrimaryRecordControl's numbers.
  enum PrimaryControl { StartRecording, CancelCountdown, StopRecording };
  Q_ENUM(PrimaryControl)

  explicit RecorderRootViewModel(RecorderRootViewServices services, QObject* parent = nullptr);
  ~RecorderRootViewModel() override;

  // The hosting window, reported when it is made and whenever it is opened again: each
  // controller keeps it once, the first report activates it, and the recorder's bootstrap runs
  // once the window has first been drawn. Null reports nothing.
  void reportWindow(QQuickWindow* window);

  // Recomputes the texts now instead of at the next turn of the event loop.
  void refresh();

  RecorderRootTab selectedTab() const { return selectedTab_; }
  int selectedTabNumber() const { return static_cast<int>(selectedTab_); }
  QVariantList tabs() const;
  bool isSourcePickerPresented() const { return isSourcePickerPresented_; }
  bool isEditorPreviewMaximized() const { return isEditorPreviewMaximized_; }
  void setEditorPreviewMaximized(bool maximized);
  bool isRecordSetupExpanded() const { return isRecordSetupExpanded_; }
  QString presetDraftName() const { return presetDraftName_; }
  void setPresetDraftName(const QString& name);
  bool captureControlsLocked() const { return shown_.snapshot.captureControlsLocked(); }

  QString stageTitle() const { return shown_.stage.title; }
  int stageTone() const { return static_cast<int>(shown_.stage.tone); }
  QString runtimeLabel() const { return shown_.runtime.label.value_or(QString()); }
  QColor runtimeColour() const;
  QString masterClock() const { return shown_.masterClock; }
  QColor masterClockColour() const;
  QString masterStatusTitle() const { return shown_.masterStatus.title; }
  int masterStatusTone() const { return static_cast<int>(shown_.masterStatus.tone); }
  QString guidance() const { return shown_.guidance.value_or(QString()); }
  QColor guidanceColour() const;
  bool showsSetupRail() const { return shown_.showsSetupRail; }
  QString setupSummaryTitle() const { return shown_.setupSummaryTitle; }
  QString setupSummaryDetail() const { return shown_.setupSummaryDetail; }
  QVariantList setupSteps() const;
  bool hasFeedbackInsight() const { return shown_.insight.has_value(); }
  WorkflowFeedbackInsightValue feedbackInsight() const;
  int primaryControl() const { return static_cast<int>(shown_.deck.hero.control); }
  QString primaryTitle() const { return shown_.deck.hero.title; }
  QString primarySubtitle() const { return shown_.deck.hero.subtitle; }
  int primaryTone() const { return static_cast<int>(shown_.deck.hero.tone); }
  bool primaryIsRecording() const { return shown_.deck.hero.isRecording; }
  bool isPrimaryEnabled() const { return shown_.deck.hero.isEnabled; }
  bool showsRecordingActions() const { return shown_.deck.showsRecordingActions; }
  bool isQuickCaptureEnabled() const { return shown_.deck.isQuickCaptureEnabled; }
  bool isMarkEnabled() const { return shown_.deck.isMarkEnabled; }
  QString recordingDetail() const { return shown_.recordingDetail.text; }
  QColor recordingDetailColour() const;
  QVariantList pickerSources() const { return pickerSources_; }
  QString selectedSourceID() const;
  EditorTabHost* editorTab() const { return services_.editorTab; }
  RecordingLauncherViewModel* launcher() const { return launcher_.get(); }

  // The actions of the feedback cards and the checklist steps.
  void handleWorkflowAction(WorkflowFeedbackAction action);

  Q_INVOKABLE void selectTab(int tab);
  // A WorkflowFeedbackAction number; any other number does nothing.
  Q_INVOKABLE void handleWorkflowAction(int action);
  // The record controls: Start and Quick Capture arm a 3-second countdown, Stop stops manually.
  // The hero button runs the control it shows.
  Q_INVOKABLE void triggerPrimaryControl();
  Q_INVOKABLE void startRecording();
  Q_INVOKABLE void cancelCountdown();
  Q_INVOKABLE void stopRecording();
  Q_INVOKABLE void quickCapture();
  Q_INVOKABLE void markRecordingMoment();
  Q_INVOKABLE void toggleRecordSetup();
  // The source picker: the launcher opens it (not while capture is locked); a pick selects the
  // source and closes it.
  Q_INVOKABLE void presentSourcePicker();
  Q_INVOKABLE void selectSource(const QString& id);
  Q_INVOKABLE void refreshSources();
  Q_INVOKABLE void dismissSourcePicker();
  Q_INVOKABLE void openSettings();

 signals:
  void selectedTabChanged();
  void sourcePickerPresentedChanged();
  void editorPreviewMaximizedChanged();
  void recordSetupExpandedChanged();
  void presetDraftNameChanged();
  void presentationChanged();
  void pickerSourcesChanged();

 private:
  // Everything the view shows of the model, as computed from one snapshot.
  struct Presentation {
    RecorderShellSnapshot snapshot;
    ShellBadge stage;
    ShellStatusPresenter::HeaderRuntime runtime;
    QString masterClock;
    PaletteColor masterClockColour = PaletteColor::secondaryText;
    ShellBadge masterStatus;
    std::optional<QString> guidance;
    PaletteColor guidanceColour = PaletteColor::secondaryText;
    std::vector<RecordSetupChecklistStep> steps;
    bool showsSetupRail = false;
    QString setupSummaryTitle;
    QString setupSummaryDetail;
    std::optional<WorkflowFeedbackInsight> insight;
    RecordControlsPresenter::DeckState deck;
    ShellColouredText recordingDetail;

    friend bool operator==(const Presentation&, const Presentation&) = default;
  };

  Presentation present(RecorderShellSnapshot snapshot) const;
  void show(Presentation presentation);
  void scheduleRefresh();
  void clockTicked();
  void followCaptureLock();
  void followEditorWorkspace();
  void refreshPickerSources();
  // Lists the sources again for a change of the desktop's windows, while the Record tab shows
  // and no take runs.
  void followWindowList();
  void setSelectedTab(RecorderRootTab tab);
  void setSourcePickerPresented(bool presented);
  // From the model itself, not from the last refresh.
  bool captureControlsLockedNow() const;

  RecorderRootViewServices services_;
  RecorderAppModel& model_;
  RecorderRootTab selectedTab_ = RecorderRootTab::record;
  bool isSourcePickerPresented_ = false;
  bool isEditorPreviewMaximized_ = false;
  bool isRecordSetupExpanded_ = false;
  QString presetDraftName_;
  bool wasCaptureLocked_ = false;
  bool isRefreshPending_ = false;
  Presentation shown_;
  QVariantList pickerSources_;
  QPointer<QQuickWindow> window_;
  bool hasActivatedMainWindow_ = false;
  std::unique_ptr<RecordingLauncherViewModel> launcher_;
};

}  // namespace zividadaz::app
