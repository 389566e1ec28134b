#include "app/editor/inspector/framing/CropInspectorPresenter.h"

#include <algorithm>

#include <QVariantMap>

#include "app/design/layout/AdaptiveGridColumns.h"
#include "app/editor/inspector/InspectorNumberText.h"
#include "app/editor/inspector/framing/CropEdits.h"
#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"

namespace zividadaz::app {

CropInspectorPresenter::StepperRanges CropInspectorPresenter::stepperRanges(const CropRegion& crop) {
  return {.left = {0, std::max(1 - crop.width, 0.0)},
          .bottom = {0, std::max(1 - crop.height, 0.0)},
          .width = {kMinimumSide, std::max(1 - crop.x, kMinimumSide)},
          .height = {kMinimumSide, std::max(1 - crop.y, kMinimumSide)}};
}

std::string CropInspectorPresenter::summary(const CropRegion& crop, ExportAspectPreset aspect) {
  return InspectorNumberText::percentOf(crop.width) + " \u00d7 " + InspectorNumberText::percentOf(crop.height) +
         " \u2022 " + std::string(ratioLabel(aspect));
}

std::vector<CropInspectorPresenter::QuickFrameChip> CropInspectorPresenter::quickFrameChips(
    const std::vector<ExportPreset>& presets, ExportAspectPreset selectedAspect) {
  std::vector<QuickFrameChip> chips;
  chips.reserve(presets.size());
  for (const ExportPreset& preset : presets) {
    const std::string ratio(ratioLabel(preset.aspect));
    const bool selected = preset.aspect == selectedAspect;
    chips.push_back({.presetID = preset.id,
                     .aspect = preset.aspect,
                     .title = ratio,
                     .icon = selected ? "checkmark" : "aspectratio",
                     .selected = selected,
                     .accessibilityLabel = "Apply centered " + ratio + " crop",
                     .accessibilityHint = "Sets export to " + ratio + " and recenters the crop frame."});
  }
  return chips;
}

int CropInspectorPresenter::quickFrameColumnCount(double width) {
  return AdaptiveGridColumns::fit(width, 84, 120, 6).count;
}
double CropInspectorPresenter::quickFrameColumnWidth(double width) {
  return AdaptiveGridColumns::fit(width, 84, 120, 6).width;
}

CropInspectorPresenter::CropInspectorPresenter(QObject* parent) : QObject(parent) { assertMainThread(kOwner); }

void CropInspectorPresenter::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread(kOwner);
  if (workspace == workspace_) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace != nullptr) {
    for (auto signal : {&EditorSessionModel::cropRegionChanged, &EditorSessionModel::exportPresetsChanged,
                        &EditorSessionModel::selectedExportPresetIDChanged}) {
      connections_.push_back(connect(workspace, signal, this, &CropInspectorPresenter::changed));
    }
  }
  emit workspaceChanged();
  emit changed();
}

const CropRegion& CropInspectorPresenter::crop() const {
  static constexpr CropRegion kFullFrame = CropRegion::fullFrame();
  return workspace_ == nullptr ? kFullFrame : workspace_->cropRegion();
}

QString CropInspectorPresenter::summaryText() const {
  if (workspace_ == nullptr) return {};
  return qStringFromUtf8(summary(workspace_->cropRegion(), workspace_->selectedExportPreset().aspect));
}

QVariantList CropInspectorPresenter::quickFrameItems() const {
  QVariantList items;
  if (workspace_ == nullptr) return items;
  for (const QuickFrameChip& chip : quickFrameChips(workspace_->exportPresets(), workspace_->selectedExportPreset().aspect)) {
    items.append(QVariantMap{{QStringLiteral("id"), qStringFromUtf8(chip.presetID)},
                             {QStringLiteral("title"), qStringFromUtf8(chip.title)},
                             {QStringLiteral("icon"), qStringFromUtf8(chip.icon)},
                             {QStringLiteral("selected"), chip.selected},
                             {QStringLiteral("accessibilityLabel"), qStringFromUtf8(chip.accessibilityLabel)},
                             {QStringLiteral("accessibilityHint"), qStringFromUtf8(chip.accessibilityHint)}});
  }
  return items;
}

void CropInspectorPresenter::applyQuickFrame(const QString& presetID) {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const std::string id = presetID.toStdString();
  const std::vector<ExportPreset>& presets = workspace_->exportPresets();
  const auto preset = std::ranges::find(presets, id, &ExportPreset::id);
  if (preset == presets.end()) return;
  CropEdits(*workspace_).applyAspectFrame(preset->aspect);
}

void CropInspectorPresenter::resetCrop() {
  assertMainThread(kOwner);
  if (workspace_ != nullptr) CropEdits(*workspace_).setCropRegion(CropRegion::fullFrame());
}

}  // namespace zividadaz::app
