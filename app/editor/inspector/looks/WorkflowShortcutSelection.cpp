#include "app/editor/inspector/looks/WorkflowShortcutSelection.h"

#include <cmath>
#include <string_view>
#include <variant>

namespace zividadaz::app {
namespace {

using LookID = EditorWorkflowShortcutID;

bool near(double value, double expected) { return std::abs(value - expected) < WorkflowShortcutSelection::kTolerance; }

struct CursorLookValues {
  double size;
  CursorSmoothingPreset smoothing;
  double shakeReduction;
  double glyphStabilization;
  ClickHighlightStyle highlight;
  double highlightDuration;
  double highlightIntensity;
  CursorTrailStyle trail;
  double trailLength;  // compared only with a trail
  double trailIntensity;
  CursorEndBehavior end;
};

bool wears(const CursorStyle& style, const CursorLookValues& look) {
  const bool trailMatches = look.trail == CursorTrailStyle::none ||
                            (near(style.trailLengthSeconds, look.trailLength) && near(style.trailIntensity, look.trailIntensity));
  return style.sizeMultiplier == look.size && style.smoothing == look.smoothing &&
         style.bodyStyle == CursorBodyStyle::pointer && near(style.shakeReduction, look.shakeReduction) &&
         near(style.glyphStabilizationSeconds, look.glyphStabilization) && style.clickHighlightStyle == look.highlight &&
         near(style.clickHighlightDurationSeconds, look.highlightDuration) &&
         near(style.clickHighlightIntensity, look.highlightIntensity) && style.trailStyle == look.trail && trailMatches &&
         style.endBehavior == look.end;
}

bool wears(const TypingStyle& style, double burstGap, double hold, double fade, int chips) {
  return style.enabled && near(style.burstGapSeconds, burstGap) && near(style.holdDurationSeconds, hold) &&
         near(style.fadeDurationSeconds, fade) && style.maxVisibleChips == chips;
}

bool wearsSolid(const BackgroundStyle& background, std::string_view hex) {
  const auto* solid = std::get_if<BackgroundStyle::Solid>(&background.value);
  return solid != nullptr && solid->colorHex == hex;
}

bool wearsGradient(const BackgroundStyle& background, std::string_view start, std::string_view end) {
  const auto* gradient = std::get_if<BackgroundStyle::Gradient>(&background.value);
  return gradient != nullptr && gradient->startHex == start && gradient->endHex == end;
}

bool wearsFrame(const FramingStyle& style, double padding, double radius, double blur) {
  return style.padding == padding && style.cornerRadius == radius && style.shadow.blurRadius == blur;
}

bool wearsCamera(const CameraPiPStyle& style, CameraPiPShape shape, CameraPiPLayoutMode layout,
                 CameraPiPBackgroundTreatment treatment) {
  return style.enabled && style.shape == shape && style.layoutMode == layout && style.backgroundTreatment == treatment;
}

}  // namespace

bool WorkflowShortcutSelection::isSelected(EditorWorkflowShortcutID id, const WorkflowLookStyles& styles) {
  using S = CursorSmoothingPreset;
  using H = ClickHighlightStyle;
  using T = CursorTrailStyle;
  using E = CursorEndBehavior;
  using Shape = CameraPiPShape;
  using Layout = CameraPiPLayoutMode;
  using Treatment = CameraPiPBackgroundTreatment;
  const FramingStyle& framing = styles.framing;
  const WatermarkStyle& watermark = styles.watermark;
  const double blur = styles.motionBlur.intensity;
  switch (id) {
    case LookID::generateZooms:
      return styles.zoomSegments.empty();
    case LookID::refreshZooms:
      return !styles.zoomSegments.empty();
    case LookID::cursorQuiet:
      return wears(styles.cursor, {1.15, S::low, 0.4, 0.12, H::ring, 0.18, 0.35, T::none, 0, 0, E::natural});
    case LookID::cursorBalanced:
      return wears(styles.cursor, {1.4, S::medium, 0.35, 0.18, H::ring, 0.28, 0.65, T::subtle, 0.45, 0.55, E::natural});
    case LookID::cursorSpotlight:
      return wears(styles.cursor, {1.8, S::medium, 0.25, 0.12, H::halo, 0.36, 0.9, T::dynamic, 0.55, 0.75, E::stop});
    case LookID::typingOff:
      return !styles.typing.enabled;
    case LookID::typingBalanced:
      return wears(styles.typing, 0.32, 1.0, 0.28, 8);
    case LookID::typingShowcase:
      return wears(styles.typing, 0.2, 1.4, 0.4, 12);
    case LookID::framingMinimal:
      return wearsSolid(framing.background, "#111827") && wearsFrame(framing, 20, 14, 0) && framing.shadow.opacity == 0;
    case LookID::framingStudio:
      return wearsGradient(framing.background, "#111827", "#334155") && wearsFrame(framing, 48, 24, 24) &&
             near(framing.shadow.opacity, 0.2);
    case LookID::framingDepth:
      return wearsGradient(framing.background, "#0d3b66", "#457b9d") && wearsFrame(framing, 72, 28, 42) &&
             near(framing.shadow.opacity, 0.32);
    case LookID::watermarkOff:
      return !watermark.enabled;
    case LookID::watermarkText:
    case LookID::watermarkSignature:
      return watermark.enabled && watermark.kind == WatermarkKind::text;
    case LookID::watermarkImage:
      return watermark.enabled && watermark.kind == WatermarkKind::image;
    case LookID::cameraOff:
      return !styles.camera.enabled;
    case LookID::cameraPresenter:
      return wearsCamera(styles.camera, Shape::roundedRect, Layout::fixed, Treatment::plate);
    case LookID::cameraCircle:
      return wearsCamera(styles.camera, Shape::circle, Layout::fixed, Treatment::glow);
    case LookID::cameraAdaptive:
      return wearsCamera(styles.camera, Shape::roundedRect, Layout::focusAware, Treatment::plate) &&
             near(styles.camera.focusReactionStrength, 0.9);
    case LookID::blurOff:
    case LookID::blurClean:
      return near(blur, 0);
    case LookID::blurLight:
      return near(blur, 0.18);
    case LookID::blurBalanced:
      return near(blur, 0.32);
    case LookID::blurCinematic:
      return near(blur, 0.5);
  }
  return false;
}

}  // namespace zividadaz::app
