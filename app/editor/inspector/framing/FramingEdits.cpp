#include "app/editor/inspector/framing/FramingEdits.h"

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {
namespace {

// One number as the style's own clamp (`make`) stores it, so its range is written once, in the
// style.
template <class Style>
double clampedFramingNumber(double Style::*field, double value) {
  Style style{};
  style.*field = value;
  return Style::make(style).*field;
}

}  // namespace

void FramingEdits::setFramingPadding(double value) {
  road_.editNumber(clampedFramingNumber(&FramingStyle::padding, value),
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.padding));
}
void FramingEdits::setFramingCornerRadius(double value) {
  road_.editNumber(clampedFramingNumber(&FramingStyle::cornerRadius, value),
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.cornerRadius));
}
void FramingEdits::setFramingShadowOpacity(double value) {
  road_.editNumber(clampedFramingNumber(&ShadowStyle::opacity, value),
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.shadow.opacity));
}
void FramingEdits::setFramingShadowBlur(double value) {
  road_.editNumber(clampedFramingNumber(&ShadowStyle::blurRadius, value),
                   ZIVIDADAZ_TIMELINE_FIELD(framingTrack.style.shadow.blurRadius));
}
void FramingEdits::setFramingBackground(const BackgroundStyle& background) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.framingTrack.style.background = background; },
                       EditorSessionModel::PreviewRebuild::rebuild);
}

}  // namespace zividadaz::app
