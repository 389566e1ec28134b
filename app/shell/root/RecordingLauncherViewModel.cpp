#include "app/shell/root/RecordingLauncherViewModel.h"

#include <QPointer>

#include <array>
#include <optional>
#include <utility>

#include "app/design/color/RivudadiRudozi.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/windows/AreaCaptureSelecting.h"
#include "app/shell/presenters/RecordingLauncherPresenter.h"
#include "app/shell/root/RecorderRootViewModel.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

namespace presenter = RecordingLauncherPresenter;

// Every published field the launcher reads; each fires on every assignment, so a burst of them
// is folded into one refresh.
constexpr std::array kLauncherFields{
    &RecorderAppModel::selectedCaptureModeChanged,
    &RecorderAppModel::selectedSourceIDChanged,
    &RecorderAppModel::selectedAreaSelectionChanged,
    &RecorderAppModel::availableSourcesChanged,
    &RecorderAppModel::includeMicrophoneChanged,
    &RecorderAppModel::includeCameraChanged,
    &RecorderAppModel::includeSystemAudioChanged,
    &RecorderAppModel::availableSystemAudioApplicationsChanged,
    &RecorderAppModel::excludedSystemAudioBundleIDsChanged,
    &RecorderAppModel::recordingLauncherPresetsChanged,
    &RecorderAppModel::recentLaunchTargetsChanged,
    &RecorderAppModel::isRecordingChanged,
    &RecorderAppModel::countdownRemainingSecondsChanged,
};

QString launcherText(const std::string& value) { return QString::fromStdString(value); }

QColor launcherColour(PaletteColor entry) { return RivudadiRudozi::shared().colour(entry); }

QVariantMap selectorLabel(const LauncherSelectorLabel& label) {
  return QVariantMap{{QStringLiteral("tint"), launcherColour(label.tint)},
                     {QStringLiteral("symbol"), launcherText(label.symbol)},
                     {QStringLiteral("title"), launcherText(label.title)},
                     {QStringLiteral("subtitle"), launcherText(label.subtitle)}};
}

QVariantList cardList(const std::vector<LauncherCard>& cards) {
  QVariantList list;
  list.reserve(static_cast<qsizetype>(cards.size()));
  for (const LauncherCard& card : cards) {
    list.append(QVariantMap{{QStringLiteral("id"), launcherText(card.id)},
                            {QStringLiteral("firstLine"), launcherText(card.firstLine)},
                            {QStringLiteral("secondLine"), launcherText(card.secondLine)}});
  }
  return list;
}

}  // namespace

RecordingLauncherViewModel::RecordingLauncherViewModel(RecorderAppModel& model,
                                                       AreaCaptureSelecting& areaCaptureSelectionController,
                                                       RecorderRootViewModel& root, QObject* parent)
    : QObject(parent),
      model_(model),
      areaCaptureSelectionController_(areaCaptureSelectionController),
      root_(root) {
  assertMainThread("RecordingLauncherViewModel");
  for (const auto field : kLauncherFields) {
    connect(&model_, field, this, &RecordingLauncherViewModel::scheduleRefresh);
  }
  connect(&root_, &RecorderRootViewModel::presetDraftNameChanged, this,
          &RecordingLauncherViewModel::scheduleRefresh);
  connect(&model_, &RecorderAppModel::speakerNotesChanged, this, &RecordingLauncherViewModel::speakerNotesChanged);
  connect(&model_, &RecorderAppModel::showsTeleprompterChanged, this,
          &RecordingLauncherViewModel::showsTeleprompterChanged);
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this,
          &RecordingLauncherViewModel::presentationChangedWithRows);
  shown_ = present();
  publishRows();
}

RecordingLauncherViewModel::~RecordingLauncherViewModel() = default;

void RecordingLauncherViewModel::refresh() {
  isRefreshPending_ = false;
  Presentation presentation = present();
  if (presentation == shown_) return;
  shown_ = std::move(presentation);
  presentationChangedWithRows();
}

void RecordingLauncherViewModel::presentationChangedWithRows() {
  publishRows();
  emit presentationChanged();
}

void RecordingLauncherViewModel::publishRows() {
  modeButtonRows_.setRows(modeButtons());
  presetCardRows_.setRows(presetCards());
  captureChipRows_.setRows(captureChips());
  exclusionCheckRows_.setRows(exclusionRows());
  recentTargetCardRows_.setRows(recentTargetCards());
}

QVariantList RecordingLauncherViewModel::modeButtons() const {
  QVariantList buttons;
  for (const LauncherModeButton& button : presenter::modeButtons(shown_.state)) {
    buttons.append(QVariantMap{{QStringLiteral("title"), launcherText(button.title)},
                               {QStringLiteral("symbol"), launcherText(button.symbol)},
                               {QStringLiteral("mode"), static_cast<int>(button.mode)},
                               {QStringLiteral("isSelected"), button.isSelected}});
  }
  return buttons;
}

QVariantMap RecordingLauncherViewModel::sourceRow() const {
  return selectorLabel(presenter::sourceRow(shown_.state));
}

QVariantMap RecordingLauncherViewModel::displayMenu() const {
  return selectorLabel(presenter::displayMenu(shown_.state));
}

QVariantList RecordingLauncherViewModel::displayMenuItems() const {
  QVariantList items;
  for (const CaptureSourceOption& display : presenter::displaySources(shown_.state.availableSources)) {
    items.append(QVariantMap{{QStringLiteral("id"), launcherText(display.id)},
                             {QStringLiteral("title"), launcherText(display.title)}});
  }
  return items;
}

QString RecordingLauncherViewModel::selectAreaTitle() const {
  return launcherText(presenter::selectAreaTitle(shown_.state));
}

QVariantList RecordingLauncherViewModel::presetCards() const {
  return cardList(presenter::presetCards(shown_.state));
}

QVariantList RecordingLauncherViewModel::captureChips() const {
  QVariantList chips;
  for (const LauncherToggleChip& chip : presenter::captureOptionChips(shown_.state)) {
    chips.append(QVariantMap{{QStringLiteral("option"), static_cast<int>(chip.option)},
                             {QStringLiteral("title"), launcherText(chip.title)},
                             {QStringLiteral("symbol"), launcherText(chip.symbol)},
                             {QStringLiteral("isOn"), chip.isOn},
                             {QStringLiteral("stateSymbol"), launcherText(chip.stateSymbol)},
                             {QStringLiteral("foreground"), launcherColour(chip.foreground)},
                             {QStringLiteral("toneColour"), launcherColour(presenter::toneColour(chip.tone))},
                             {QStringLiteral("accessibleName"), launcherText(chip.accessibilityLabel)},
                             {QStringLiteral("accessibleValue"), launcherText(chip.accessibilityValue)},
                             {QStringLiteral("accessibleHint"), launcherText(chip.accessibilityHint)}});
  }
  return chips;
}

QVariantList RecordingLauncherViewModel::exclusionRows() const {
  QVariantList rows;
  for (const LauncherExclusionRow& row : presenter::exclusionRows(shown_.state)) {
    rows.append(QVariantMap{{QStringLiteral("id"), launcherText(row.id)},
                            {QStringLiteral("name"), launcherText(row.name)},
                            {QStringLiteral("isOn"), row.isOn}});
  }
  return rows;
}

QVariantList RecordingLauncherViewModel::recentTargetCards() const {
  return cardList(presenter::recentTargetCards(shown_.state));
}

QString RecordingLauncherViewModel::speakerNotes() const { return model_.speakerNotes(); }

void RecordingLauncherViewModel::setSpeakerNotes(const QString& notes) {
  if (notes != model_.speakerNotes()) model_.setSpeakerNotes(notes);
}

bool RecordingLauncherViewModel::showsTeleprompter() const { return model_.showsTeleprompter(); }

void RecordingLauncherViewModel::setShowsTeleprompter(bool shows) {
  if (shows != model_.showsTeleprompter()) model_.setShowsTeleprompter(shows);
}

void RecordingLauncherViewModel::selectMode(int mode) {
  if (mode != static_cast<int>(RecordingLauncherCaptureMode::source) &&
      mode != static_cast<int>(RecordingLauncherCaptureMode::area)) {
    return;
  }
  const RecordingLauncherState state = stateNow();
  if (!presenter::enablement(state, root_.presetDraftName()).modeButtons) return;
  const auto chosen = static_cast<RecordingLauncherCaptureMode>(mode);
  model_.setSelectedCaptureMode(chosen);
  if (chosen != RecordingLauncherCaptureMode::source) return;
  if (const std::optional<std::string> sourceID = presenter::sourceIDForSourceMode(state)) {
    model_.setSelectedSourceID(launcherText(*sourceID));
  }
}

void RecordingLauncherViewModel::toggleSourcePicker() {
  if (!presenter::enablement(stateNow(), root_.presetDraftName()).sourceRow) return;
  model_.setSelectedCaptureMode(RecordingLauncherCaptureMode::source);
  if (root_.isSourcePickerPresented()) {
    root_.dismissSourcePicker();
  } else {
    root_.presentSourcePicker();
  }
}

void RecordingLauncherViewModel::pickAreaDisplay(const QString& sourceID) {
  const RecordingLauncherState state = stateNow();
  if (!presenter::enablement(state, root_.presetDraftName()).displayMenu) return;
  for (const CaptureSourceOption& display : presenter::displaySources(state.availableSources)) {
    if (display.id == sourceID.toStdString()) {
      model_.selectAreaCapture(presenter::menuArea(state, display));
      return;
    }
  }
}

void RecordingLauncherViewModel::selectAreaCapture() {
  const RecordingLauncherState state = stateNow();
  if (!presenter::enablement(state, root_.presetDraftName()).selectArea) return;
  const std::optional<CaptureSourceOption> display = presenter::preferredAreaDisplaySource(state);
  if (!display) return;
  // The overlay answers later: by then the window, and with it this launcher, may be gone, while
  // the model normally outlives every window.
  QPointer<RecordingLauncherViewModel> launcher(this);
  QPointer<RecorderAppModel> model(&model_);
  areaCaptureSelectionController_.selectArea(
      *display, [launcher, model](std::optional<RecordingLauncherAreaSelection> area) {
        if (!area) return;
        if (model) model->selectAreaCapture(*area);
        if (launcher) emit launcher->presetFieldFocusRequested();
      });
}

void RecordingLauncherViewModel::useFullSource() {
  if (!presenter::enablement(stateNow(), root_.presetDraftName()).useFullSource) return;
  model_.clearAreaCapture();
}

void RecordingLauncherViewModel::savePreset() {
  const QString name = root_.presetDraftName();
  if (!presenter::canSavePreset(name, stateNow().captureControlsLocked)) return;
  model_.saveLauncherPreset(name);
  root_.setPresetDraftName(QString());
}

void RecordingLauncherViewModel::applyPreset(const QString& id) { model_.applyLauncherPreset(id); }

void RecordingLauncherViewModel::applyRecentTarget(const QString& id) { model_.applyRecentLauncherTarget(id); }

void RecordingLauncherViewModel::toggleCaptureOption(int option) {
  if (!presenter::enablement(stateNow(), root_.presetDraftName()).captureOptions) return;
  switch (option) {
    case Microphone:
      model_.setIncludeMicrophone(!model_.includeMicrophone());
      return;
    case Camera:
      model_.setIncludeCamera(!model_.includeCamera());
      return;
    case SystemAudio:
      model_.setIncludeSystemAudio(!model_.includeSystemAudio());
      return;
    default:
      return;
  }
}

void RecordingLauncherViewModel::setExclusion(const QString& applicationID, bool isExcluded) {
  for (const RecordingLauncherSelectableApplication& application : model_.availableSystemAudioApplications()) {
    if (application.id() == applicationID.toStdString()) {
      model_.setSystemAudioExclusion(application.bundleIdentifier, isExcluded);
      refresh();
      return;
    }
  }
}

RecordingLauncherViewModel::Presentation RecordingLauncherViewModel::present() const {
  Presentation presentation;
  presentation.state = stateNow();
  presentation.enabled = presenter::enablement(presentation.state, root_.presetDraftName());
  presentation.sections = presenter::sections(presentation.state);
  return presentation;
}

void RecordingLauncherViewModel::scheduleRefresh() {
  if (isRefreshPending_) return;
  isRefreshPending_ = true;
  QMetaObject::invokeMethod(this, &RecordingLauncherViewModel::refresh, Qt::QueuedConnection);
}

RecordingLauncherState RecordingLauncherViewModel::stateNow() const { return RecordingLauncherState::capture(model_); }

}  // namespace zividadaz::app
