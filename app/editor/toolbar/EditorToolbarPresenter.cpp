#include "app/editor/toolbar/EditorToolbarPresenter.h"

#include <cmath>
#include <cstdio>

#include "app/editor/preview/PreviewScopeFormatting.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {
constexpr double kFullFrameTolerance = 0.0001;
// 1 − 0.9999 comes out a hair below 0.0001 in doubles; a side that differs by 0.0001 as written
// still counts as cropped.
constexpr double kRoundingSlack = 1e-12;

bool isNearly(double value, double target) { return std::abs(value - target) + kRoundingSlack < kFullFrameTolerance; }

bool isFullFrame(const CropRegion& crop) {
  return isNearly(crop.x, 0) && isNearly(crop.y, 0) && isNearly(crop.width, 1) && isNearly(crop.height, 1);
}

// "%.0f%%" of a fraction; whole numbers print the same under every locale.
std::string percent(double fraction) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f%%", fraction * 100);
  return text;
}

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::string EditorToolbarPresenter::summary(const SummaryFacts& facts) {
  std::string text = PreviewScopeFormatting::durationSummary(facts.trimmedDuration, facts.previewDuration,
                                                             facts.isTrimActive);
  text += " \u2022 Export ";
  text += ratioLabel(facts.aspect);
  if (!isFullFrame(facts.crop)) {
    text += " \u2022 Crop " + percent(facts.crop.width) + " \u00d7 " + percent(facts.crop.height);
  }
  if (facts.selectedInspectorTrack == "Zoom" && facts.zoomSegmentCount > 0) {
    text += " \u2022 ";
    text += facts.zoomSegmentCount == 1 ? std::string("1 zoom") : std::to_string(facts.zoomSegmentCount) + " zooms";
  }
  return text;
}

EditorToolbarPresenter::EditorToolbarPresenter(QObject* parent) : QObject(parent) { assertMainThread(kOwner); }

void EditorToolbarPresenter::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread(kOwner);
  if (workspace == workspace_) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace != nullptr) {
    for (auto signal : {&EditorSessionModel::packageURLChanged, &EditorSessionModel::previewDurationChanged,
                        &EditorSessionModel::trimmedDurationChanged, &EditorSessionModel::isTrimActiveChanged,
                        &EditorSessionModel::cropRegionChanged, &EditorSessionModel::selectedInspectorTrackChanged,
                        &EditorSessionModel::zoomSegmentsChanged, &EditorSessionModel::exportPresetsChanged,
                        &EditorSessionModel::selectedExportPresetIDChanged}) {
      connections_.push_back(connect(workspace, signal, this, &EditorToolbarPresenter::changed));
    }
    for (auto signal : {&EditorSessionModel::exportPresetsChanged, &EditorSessionModel::selectedExportPresetIDChanged}) {
      connections_.push_back(connect(workspace, signal, this, &EditorToolbarPresenter::refreshPresetItems));
    }
  }
  refreshPresetItems();
  emit workspaceChanged();
  emit changed();
}

void EditorToolbarPresenter::setCanExport(bool on) {
  if (on == canExport_) return;
  canExport_ = on;
  emit changed();
}

void EditorToolbarPresenter::setIsExporting(bool on) {
  if (on == isExporting_) return;
  isExporting_ = on;
  emit changed();
}

void EditorToolbarPresenter::setIsBusy(bool on) {
  if (on == isBusy_) return;
  isBusy_ = on;
  emit changed();
}

QString EditorToolbarPresenter::title() const {
  if (workspace_ == nullptr) return {};
  return qt(PreviewScopeFormatting::projectName(workspace_->packageURL().string()));
}

QString EditorToolbarPresenter::summary() const {
  if (workspace_ == nullptr) return {};
  const EditorSessionModel& model = *workspace_;
  return qt(summary({.previewDuration = model.previewDuration(),
                     .trimmedDuration = model.trimmedDuration(),
                     .isTrimActive = model.isTrimActive(),
                     .crop = model.cropRegion(),
                     .selectedInspectorTrack = model.selectedInspectorTrack(),
                     .zoomSegmentCount = model.zoomSegments().size(),
                     .aspect = model.selectedExportPreset().aspect}));
}

QString EditorToolbarPresenter::exportRatio() const {
  return workspace_ == nullptr ? QString() : qt(ratioLabel(workspace_->selectedExportPreset().aspect));
}

QString EditorToolbarPresenter::exportPresetName() const {
  return workspace_ == nullptr ? QString() : qt(workspace_->selectedExportPreset().name);
}

void EditorToolbarPresenter::refreshPresetItems() {
  QVariantList items;
  if (workspace_ != nullptr) {
    for (const ExportPreset& preset : workspace_->exportPresets()) {
      const std::string text =
          std::string(zividadaz::title(preset.aspect)) + " " + std::string(ratioLabel(preset.aspect));
      items.append(QVariantMap{{QStringLiteral("id"), qt(preset.id)},
                               {QStringLiteral("text"), qt(text)},
                               {QStringLiteral("checked"), preset.id == workspace_->selectedExportPresetID()}});
    }
  }
  if (items == presetItems_) return;
  presetItems_ = std::move(items);
  emit presetItemsChanged();
}

QString EditorToolbarPresenter::exportTitle() const {
  return isExporting_ ? QStringLiteral("Cancel Export") : QStringLiteral("Export MP4");
}

QString EditorToolbarPresenter::exportIcon() const {
  return isExporting_ ? QStringLiteral("xmark") : QStringLiteral("square.and.arrow.up");
}

QString EditorToolbarPresenter::exportTooltip() const {
  if (isExporting_) return QStringLiteral("Cancel the active export.");
  if (workspace_ == nullptr) return {};
  const ExportPreset& preset = workspace_->selectedExportPreset();
  return QStringLiteral("Render the current session as %1 %2 MP4.").arg(qt(preset.name), qt(ratioLabel(preset.aspect)));
}

}  // namespace zividadaz::app
