#include "app/editor/inspector/framing/CropEdits.h"

#include <algorithm>
#include <cmath>

#include "app/editor/session/ExportPresetChoice.h"

namespace zividadaz::app {
namespace {

using Rebuild = EditorSessionModel::PreviewRebuild;

bool isFinite(const CropRegion& region) {
  return std::isfinite(region.x) && std::isfinite(region.y) && std::isfinite(region.width) &&
         std::isfinite(region.height);
}

}  // namespace

void CropEdits::setCropRegion(const CropRegion& region) {
  if (!isFinite(region)) {
    road_.refresh(Rebuild::rebuild);
    return;
  }
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cropTrack.region = region; }, Rebuild::rebuild);
}

void CropEdits::setCropX(double x) {
  const CropRegion& crop = road_.cropRegion();
  setCropRegion(CropRegion::make({x, crop.y, crop.width, crop.height}));
}
void CropEdits::setCropY(double y) {
  const CropRegion& crop = road_.cropRegion();
  setCropRegion(CropRegion::make({crop.x, y, crop.width, crop.height}));
}
void CropEdits::setCropWidth(double width) {
  const CropRegion& crop = road_.cropRegion();
  setCropRegion(CropRegion::make({crop.x, crop.y, width, crop.height}));
}
void CropEdits::setCropHeight(double height) {
  const CropRegion& crop = road_.cropRegion();
  setCropRegion(CropRegion::make({crop.x, crop.y, crop.width, height}));
}

void CropEdits::setExportPreset(const std::string& id) {
  const ExportPreset* preset = ExportPresetChoice::presetWithID(road_.exportPresets(), id);
  if (preset == nullptr || id == road_.selectedExportPresetID()) return;
  const ExportAspectPreset aspect = preset->aspect;
  road_.perform(
      "setExportPreset", [aspect](EditorSession& session) { session.setSelectedExportAspect(aspect); }, Rebuild::keep);
}

void CropEdits::setExportAspect(ExportAspectPreset aspect) {
  const std::vector<ExportPreset>& presets = road_.exportPresets();
  const auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&](const ExportPreset& candidate) { return candidate.aspect == aspect; });
  if (preset != presets.end()) setExportPreset(std::string(preset->id));
}

void CropEdits::applyAspectFrame(ExportAspectPreset aspect) {
  // The aspect and the crop are one press of the user, so one undo takes both back.
  const EditorSessionModel::EditGestureScope oneStep(road_);
  setExportAspect(aspect);
  const CropRegion region = ExportPresetChoice::centeredCropRegion(aspect, road_.previewSourceSize());
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cropTrack.region = region; }, Rebuild::rebuild);
}

}  // namespace zividadaz::app
