#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include "app/design/layout/KeyedRowModel.h"
#include "app/shell/presenters/RecordingLauncherPresentation.h"
#include "app/shell/presenters/RecordingLauncherState.h"

namespace zividadaz::app {

class AreaCaptureSelecting;
class RecorderAppModel;
class RecorderRootViewModel;

// The recording launcher of the Record tab: mode, source row, area panel, presets, capture option
// chips, system-audio exclusions, speaker notes and recent targets. Every text and switch comes
// from RecordingLauncherPresenter over a snapshot of the model, recomputed once per burst of
// model changes; every action calls one model operation. The preset name being typed and the
// source picker's visibility belong to the main window's view model. Main thread.
class RecordingLauncherViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The main window's view model makes its launcher.")

  Q_PROPERTY(bool isAreaMode READ isAreaMode NOTIFY presentationChanged)
  Q_PROPERTY(QVariantMap sourceRow READ sourceRow NOTIFY presentationChanged)
  Q_PROPERTY(QVariantMap displayMenu READ displayMenu NOTIFY presentationChanged)
  Q_PROPERTY(QVariantList displayMenuItems READ displayMenuItems NOTIFY presentationChanged)
  Q_PROPERTY(QString selectAreaTitle READ selectAreaTitle NOTIFY presentationChanged)
  Q_PROPERTY(bool showsUseFullSource READ showsUseFullSource NOTIFY presentationChanged)
  Q_PROPERTY(bool showsPresetChips READ showsPresetChips NOTIFY presentationChanged)
  Q_PROPERTY(bool showsExclusions READ showsExclusions NOTIFY presentationChanged)
  Q_PROPERTY(bool showsRecentTargets READ showsRecentTargets NOTIFY presentationChanged)
  // The repeated lists, as models that keep each row's delegate (and a focus in it) across
  // changes; each row is an `entry`, the map its list below gives.
  Q_PROPERTY(QAbstractItemModel* modeButtonRows READ modeButtonRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* presetCardRows READ presetCardRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* captureChipRows READ captureChipRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* exclusionCheckRows READ exclusionCheckRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* recentTargetCardRows READ recentTargetCardRows CONSTANT)
  Q_PROPERTY(QString speakerNotes READ speakerNotes WRITE setSpeakerNotes NOTIFY speakerNotesChanged)
  Q_PROPERTY(bool showsTeleprompter READ showsTeleprompter WRITE setShowsTeleprompter NOTIFY showsTeleprompterChanged)

  Q_PROPERTY(bool modeButtonsEnabled READ modeButtonsEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool sourceRowEnabled READ sourceRowEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool displayMenuEnabled READ displayMenuEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool selectAreaEnabled READ selectAreaEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool useFullSourceEnabled READ useFullSourceEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool presetNameEnabled READ presetNameEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool savePresetEnabled READ savePresetEnabled NOTIFY presentationChanged)
  Q_PROPERTY(bool captureOptionsEnabled READ captureOptionsEnabled NOTIFY presentationChanged)

 public:
  // Numbers of the capture option chips as QML passes them.
  enum CaptureOption { Microphone, Camera, SystemAudio };
  Q_ENUM(CaptureOption)

  RecordingLauncherViewModel(RecorderAppModel& model, AreaCaptureSelecting& areaCaptureSelectionController,
                             RecorderRootViewModel& root, QObject* parent = nullptr);
  ~RecordingLauncherViewModel() override;

  // Recomputes the presentation now instead of at the next turn of the event loop.
  void refresh();

  const RecordingLauncherState& state() const { return shown_.state; }
  const LauncherEnablement& enabled() const { return shown_.enabled; }

  bool isAreaMode() const { return shown_.sections.showsAreaPanel; }
  QVariantList modeButtons() const;
  QVariantMap sourceRow() const;
  QVariantMap displayMenu() const;
  QVariantList displayMenuItems() const;
  QString selectAreaTitle() const;
  bool showsUseFullSource() const { return shown_.sections.showsUseFullSource; }
  bool showsPresetChips() const { return shown_.sections.showsPresetChips; }
  QVariantList presetCards() const;
  QVariantList captureChips() const;
  bool showsExclusions() const { return shown_.sections.showsExclusions; }
  QVariantList exclusionRows() const;
  bool showsRecentTargets() const { return shown_.sections.showsRecentTargets; }
  QVariantList recentTargetCards() const;
  QAbstractItemModel* modeButtonRows() { return &modeButtonRows_; }
  QAbstractItemModel* presetCardRows() { return &presetCardRows_; }
  QAbstractItemModel* captureChipRows() { return &captureChipRows_; }
  QAbstractItemModel* exclusionCheckRows() { return &exclusionCheckRows_; }
  QAbstractItemModel* recentTargetCardRows() { return &recentTargetCardRows_; }
  QString speakerNotes() const;
  void setSpeakerNotes(const QString& notes);
  bool showsTeleprompter() const;
  void setShowsTeleprompter(bool shows);

  bool modeButtonsEnabled() const { return shown_.enabled.modeButtons; }
  bool sourceRowEnabled() const { return shown_.enabled.sourceRow; }
  bool displayMenuEnabled() const { return shown_.enabled.displayMenu; }
  bool selectAreaEnabled() const { return shown_.enabled.selectArea; }
  bool useFullSourceEnabled() const { return shown_.enabled.useFullSource; }
  bool presetNameEnabled() const { return shown_.enabled.presetName; }
  bool savePresetEnabled() const { return shown_.enabled.savePreset; }
  bool captureOptionsEnabled() const { return shown_.enabled.captureOptions; }

  // A RecordingLauncherCaptureMode number; the "Source" button also picks the first source when
  // none is selected.
  Q_INVOKABLE void selectMode(int mode);
  // The source row: source mode, then the picker opens or closes.
  Q_INVOKABLE void toggleSourcePicker();
  // The display menu: arms an area on the display with this source id at once.
  Q_INVOKABLE void pickAreaDisplay(const QString& sourceID);
  // Opens the drag overlay on the preferred display; a dragged area is armed and the preset name
  // field asked to take the focus, a cancelled drag changes nothing.
  Q_INVOKABLE void selectAreaCapture();
  Q_INVOKABLE void useFullSource();
  // Saves the typed name as a preset and empties the field.
  Q_INVOKABLE void savePreset();
  Q_INVOKABLE void applyPreset(const QString& id);
  Q_INVOKABLE void applyRecentTarget(const QString& id);
  // A CaptureOption number.
  Q_INVOKABLE void toggleCaptureOption(int option);
  // By the application's id; one without a bundle identifier cannot be excluded. The rows follow
  // at once, so a check box that asked can take its state back from its row.
  Q_INVOKABLE void setExclusion(const QString& applicationID, bool isExcluded);

 signals:
  void presentationChanged();
  void speakerNotesChanged();
  void showsTeleprompterChanged();
  // A dragged area was armed: the preset name field takes the keyboard focus.
  void presetFieldFocusRequested();

 private:
  struct Presentation {
    RecordingLauncherState state;
    LauncherEnablement enabled;
    LauncherSections sections;

    friend bool operator==(const Presentation&, const Presentation&) = default;
  };

  Presentation present() const;
  void scheduleRefresh();
  // Hands the shown presentation's lists to the row models.
  void publishRows();
  void presentationChangedWithRows();
  // The model's state now, for an action's own check.
  RecordingLauncherState stateNow() const;

  RecorderAppModel& model_;
  AreaCaptureSelecting& areaCaptureSelectionController_;
  RecorderRootViewModel& root_;
  Presentation shown_;
  bool isRefreshPending_ = false;
  KeyedRowModel modeButtonRows_{QStringLiteral("mode")};
  KeyedRowModel presetCardRows_{QStringLiteral("id")};
  KeyedRowModel captureChipRows_{QStringLiteral("option")};
  KeyedRowModel exclusionCheckRows_{QStringLiteral("id")};
  KeyedRowModel recentTargetCardRows_{QStringLiteral("id")};
};

}  // namespace zividadaz::app
