#include "app/editor/inspector/looks/CameraPiPEdits.h"

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {
namespace {

using Rebuild = EditorSessionModel::PreviewRebuild;

}  // namespace

void CameraPiPEdits::setCameraPiPEnabled(bool enabled) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.enabled = enabled; },
                       Rebuild::rebuild);
}
void CameraPiPEdits::setCameraPiPAnchor(CameraPiPAnchor anchor) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.anchor = anchor; },
                       Rebuild::rebuild);
}
void CameraPiPEdits::setCameraPiPWidthFraction(double value) {
  road_.editNumber(CameraPiPStyle::make({.widthFraction = value}).widthFraction,
                   ZIVIDADAZ_TIMELINE_FIELD(cameraPiPTrack.style.widthFraction));
}
void CameraPiPEdits::setCameraPiPMarginFraction(double value) {
  road_.editNumber(CameraPiPStyle::make({.marginFraction = value}).marginFraction,
                   ZIVIDADAZ_TIMELINE_FIELD(cameraPiPTrack.style.marginFraction));
}
void CameraPiPEdits::setCameraPiPShape(CameraPiPShape shape) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.shape = shape; }, Rebuild::rebuild);
}
void CameraPiPEdits::setCameraPiPLayoutMode(CameraPiPLayoutMode mode) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.layoutMode = mode; },
                       Rebuild::rebuild);
}
void CameraPiPEdits::setCameraPiPFocusReactionStrength(double value) {
  road_.editNumber(CameraPiPStyle::make({.focusReactionStrength = value}).focusReactionStrength,
                   ZIVIDADAZ_TIMELINE_FIELD(cameraPiPTrack.style.focusReactionStrength));
}
void CameraPiPEdits::setCameraPiPBackgroundTreatment(CameraPiPBackgroundTreatment treatment) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.backgroundTreatment = treatment; },
                       Rebuild::rebuild);
}

}  // namespace zividadaz::app
