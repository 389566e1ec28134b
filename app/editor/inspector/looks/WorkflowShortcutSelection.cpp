#include "app/editor/inspector/looks/WorkflowShortcutSelection.h"

#include <cmath>
#include <optional>

#include "app/editor/inspector/looks/WorkflowLookTable.h"

namespace zividadaz::app {
namespace {

using LookID = EditorWorkflowShortcutID;

bool near(double value, double expected) { return std::abs(value - expected) < WorkflowShortcutSelection::kTolerance; }

bool wears(const CursorStyle& style, const CursorLook& look) {
  // Without a trail its numbers are not the look's.
  const bool trailMatches = look.trail == CursorTrailStyle::none ||
                            (near(style.trailLengthSeconds, look.trailLength.value_or(0)) &&
                             near(style.trailIntensity, look.trailIntensity.value_or(0)));
  return style.sizeMultiplier == look.size && style.smoothing == look.smoothing &&
         style.bodyStyle == CursorBodyStyle::pointer && near(style.shakeReduction, look.shakeReduction) &&
         near(style.glyphStabilizationSeconds, look.glyphStabilization) && style.clickHighlightStyle == look.highlight &&
         near(style.clickHighlightDurationSeconds, look.highlightDuration) &&
         near(style.clickHighlightIntensity, look.highlightIntensity) && style.trailStyle == look.trail && trailMatches &&
         style.endBehavior == look.endBehavior;
}

bool wears(const TypingStyle& style, const TypingLook& look) {
  return style.enabled && near(style.burstGapSeconds, look.burstGap) && near(style.holdDurationSeconds, look.hold) &&
         near(style.fadeDurationSeconds, look.fade) && style.maxVisibleChips == look.maxVisibleChips;
}

bool wears(const FramingStyle& style, const FramingLook& look) {
  // A look without a shadow wants none at all.
  const bool shadowMatches =
      look.shadowOpacity == 0 ? style.shadow.opacity == 0 : near(style.shadow.opacity, look.shadowOpacity);
  return style.background == look.background && style.padding == look.padding &&
         style.cornerRadius == look.cornerRadius && style.shadow.blurRadius == look.shadowBlur && shadowMatches;
}

bool wears(const WatermarkStyle& style, const WatermarkLook& look) { return style.enabled && style.kind == look.kind; }

bool wears(const CameraPiPStyle& style, const CameraLook& look) {
  // The reaction only moves a layout that follows the focus.
  const bool reactionMatches =
      look.layout != CameraPiPLayoutMode::focusAware || near(style.focusReactionStrength, look.reaction);
  return style.enabled && style.shape == look.shape && style.layoutMode == look.layout &&
         style.backgroundTreatment == look.treatment && reactionMatches;
}

// Whether `style` wears the look the table gives for `id`; none there, none worn.
template <class Style, class Look>
bool wearsLook(const Style& style, const std::optional<Look>& look) {
  return look && wears(style, *look);
}

}  // namespace

bool WorkflowShortcutSelection::isSelected(EditorWorkflowShortcutID id, const WorkflowLookStyles& styles) {
  switch (id) {
    case LookID::generateZooms:
      return styles.zoomSegments.empty();
    case LookID::refreshZooms:
      return !styles.zoomSegments.empty();
    case LookID::cursorQuiet:
    case LookID::cursorBalanced:
    case LookID::cursorSpotlight:
      return wearsLook(styles.cursor, WorkflowLookTable::cursor(id));
    case LookID::typingOff:
      return !styles.typing.enabled;
    case LookID::typingBalanced:
    case LookID::typingShowcase:
      return wearsLook(styles.typing, WorkflowLookTable::typing(id));
    case LookID::framingMinimal:
    case LookID::framingStudio:
    case LookID::framingDepth:
      return wearsLook(styles.framing, WorkflowLookTable::framing(id));
    case LookID::watermarkOff:
      return !styles.watermark.enabled;
    case LookID::watermarkText:
    case LookID::watermarkSignature:
    case LookID::watermarkImage:
      return wearsLook(styles.watermark, WorkflowLookTable::watermark(id));
    case LookID::cameraOff:
      return !styles.camera.enabled;
    case LookID::cameraPresenter:
    case LookID::cameraCircle:
    case LookID::cameraAdaptive:
      return wearsLook(styles.camera, WorkflowLookTable::camera(id));
    case LookID::blurOff:
    case LookID::blurClean:
    case LookID::blurLight:
    case LookID::blurBalanced:
    case LookID::blurCinematic:
      return near(styles.motionBlur.intensity, *WorkflowLookTable::blurIntensity(id));
  }
  return false;
}

}  // namespace zividadaz::app
