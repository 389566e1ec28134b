#include "app/editor/inspector/framing/FramingEdits.h"

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {

void FramingEdits::setFramingPadding(double value) {
  road_.editNumber(FramingStyle::make({.padding = value}).padding,
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.padding));
}
void FramingEdits::setFramingCornerRadius(double value) {
  road_.editNumber(FramingStyle::make({.cornerRadius = value}).cornerRadius,
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.cornerRadius));
}
void FramingEdits::setFramingShadowOpacity(double value) {
  road_.editNumber(ShadowStyle::make({.opacity = value}).opacity,
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.shadow.opacity));
}
void FramingEdits::setFramingShadowBlur(double value) {
  road_.editNumber(ShadowStyle::make({.blurRadius = value}).blurRadius,
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.shadow.blurRadius));
}
void FramingEdits::setFramingBackground(const BackgroundStyle& background) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.framingTrack.style.background = background; },
                       EditorSessionModel::PreviewRebuild::rebuild);
}

}  // namespace zividadaz::app
