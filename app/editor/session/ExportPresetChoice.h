#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/export/ExportPreset.h"
#include "engine/project/EventTimeline.h"
#include "engine/services/ExportCapabilityGate.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/ExportAspectPreset.h"
#include "engine/timeline/model/TimelineModel.h"

// The editor's choice of an export preset for the open take, the centred crop of an aspect, and
// the take's length as the recording and its edits tell it. Pure functions.
namespace zividadaz::app::ExportPresetChoice {

// Width over height of the aspect: 16/9, 0.5625, 1, 4/3, 0.75.
double aspectRatio(ExportAspectPreset aspect);

// width / height of a size with both sides above 0, else 16/9.
double sourceRatio(const std::optional<Size2D>& sourceSize);

// The required 1080p high-quality preset of 16:9: the fallback of every empty list.
ExportPreset fallbackPreset();

// The preset of `presets` with this id; null when none has it.
const ExportPreset* presetWithID(const std::vector<ExportPreset>& presets, const std::string& id);

// The presets offered: the built-ins, or the fallback alone should that list be empty.
std::vector<ExportPreset> offeredPresets(const ExportCapabilityGate& capability);

// The id of the first preset of the stored aspect; without one, of the preset whose aspect ratio
// is nearest the source's (the first of equally near ones by id in string order, whatever their
// list order); the fallback's id for an empty list.
std::string resolvedExportPresetID(std::optional<ExportAspectPreset> persistedAspect,
                                   const std::optional<Size2D>& sourceSize, const std::vector<ExportPreset>& presets);

// The largest centred region of the aspect's shape inside the source frame (the whole frame when
// the shapes match within 0.0001), each side at least 0.05.
CropRegion centeredCropRegion(ExportAspectPreset aspect, const std::optional<Size2D>& sourceSize);

// Seconds: the latest of the last mouse event, the last key event and the latest end of a zoom
// segment, speed, annotation or extra-audio region, and at least 1.
double inferredDuration(const EventTimeline& events, const TimelineModel& timeline);

}  // namespace zividadaz::app::ExportPresetChoice
