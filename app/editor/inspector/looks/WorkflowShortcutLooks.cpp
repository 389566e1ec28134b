// One-click looks: fixed values for one inspector module, applied as the module's ordinary edits
// one after another inside one edit gesture, so the whole look is one undo step and one redo step.
#include "app/editor/inspector/looks/WorkflowShortcutLooks.h"

#include "app/editor/inspector/regions/RegionEdits.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {
namespace {

using ID = EditorWorkflowShortcutID;

// Looks are written with designated initialisers: many neighbouring fields share a type, so a
// positional list would take two swapped numbers without complaint.
struct CursorLook {
  double size;
  CursorSmoothingPreset smoothing;
  double shakeReduction;
  double glyphStabilization;
  ClickHighlightStyle highlight;
  double highlightDuration;
  double highlightIntensity;
  CursorTrailStyle trail;
  std::optional<double> trailLength;
  std::optional<double> trailIntensity;
  CursorEndBehavior endBehavior;
  bool hideWhenIdle;
  std::optional<double> idleHideAfter;
  std::optional<double> idleFade;
};

CursorLook cursorLook(ID id) {
  using S = CursorSmoothingPreset;
  using H = ClickHighlightStyle;
  using T = CursorTrailStyle;
  using E = CursorEndBehavior;
  switch (id) {
    case ID::cursorQuiet:
      return {.size = 1.15,
              .smoothing = S::low,
              .shakeReduction = 0.4,
              .glyphStabilization = 0.12,
              .highlight = H::ring,
              .highlightDuration = 0.18,
              .highlightIntensity = 0.35,
              .trail = T::none,
              .trailLength = std::nullopt,
              .trailIntensity = std::nullopt,
              .endBehavior = E::natural,
              .hideWhenIdle = true,
              .idleHideAfter = 0.8,
              .idleFade = 0.18};
    case ID::cursorSpotlight:
      return {.size = 1.8,
              .smoothing = S::medium,
              .shakeReduction = 0.25,
              .glyphStabilization = 0.12,
              .highlight = H::halo,
              .highlightDuration = 0.36,
              .highlightIntensity = 0.9,
              .trail = T::dynamic,
              .trailLength = 0.55,
              .trailIntensity = 0.75,
              .endBehavior = E::stop,
              .hideWhenIdle = false,
              .idleHideAfter = std::nullopt,
              .idleFade = std::nullopt};
    default:
      return {.size = 1.4,
              .smoothing = S::medium,
              .shakeReduction = 0.35,
              .glyphStabilization = 0.18,
              .highlight = H::ring,
              .highlightDuration = 0.28,
              .highlightIntensity = 0.65,
              .trail = T::subtle,
              .trailLength = 0.45,
              .trailIntensity = 0.55,
              .endBehavior = E::natural,
              .hideWhenIdle = true,
              .idleHideAfter = 1.2,
              .idleFade = 0.28};
  }
}

struct CameraLook {
  CameraPiPShape shape;
  double width;
  double margin;
  CameraPiPLayoutMode layout;
  double reaction;
  CameraPiPBackgroundTreatment treatment;
};

CameraLook cameraLook(ID id) {
  using Shape = CameraPiPShape;
  using Layout = CameraPiPLayoutMode;
  using Treatment = CameraPiPBackgroundTreatment;
  switch (id) {
    case ID::cameraCircle:
      return {.shape = Shape::circle,
              .width = 0.2,
              .margin = 0.04,
              .layout = Layout::fixed,
              .reaction = 0.7,
              .treatment = Treatment::glow};
    case ID::cameraAdaptive:
      return {.shape = Shape::roundedRect,
              .width = 0.22,
              .margin = 0.05,
              .layout = Layout::focusAware,
              .reaction = 0.9,
              .treatment = Treatment::plate};
    default:
      return {.shape = Shape::roundedRect,
              .width = 0.24,
              .margin = 0.04,
              .layout = Layout::fixed,
              .reaction = 0.7,
              .treatment = Treatment::plate};
  }
}

}  // namespace

void WorkflowShortcutLooks::applyWorkflowShortcut(EditorWorkflowShortcutID id) {
  // The user pressed once, so one undo takes the whole look back; a look that changes nothing
  // leaves no step and keeps the redo history.
  const EditorSessionModel::EditGestureScope oneStep(road_);
  switch (id) {
    case ID::generateZooms:
    case ID::refreshZooms:
      RegionEdits(road_).generateAutoZooms();
      return;
    case ID::cursorQuiet:
    case ID::cursorBalanced:
    case ID::cursorSpotlight:
      applyCursorLook(id);
      return;
    case ID::typingOff:
    case ID::typingBalanced:
    case ID::typingShowcase:
      applyTypingLook(id);
      return;
    case ID::framingMinimal:
    case ID::framingStudio:
    case ID::framingDepth:
      applyFramingLook(id);
      return;
    case ID::watermarkOff:
    case ID::watermarkText:
    case ID::watermarkSignature:
    case ID::watermarkImage:
      applyWatermarkLook(id);
      return;
    case ID::cameraOff:
    case ID::cameraPresenter:
    case ID::cameraCircle:
    case ID::cameraAdaptive:
      applyCameraLook(id);
      return;
    case ID::blurOff:
    case ID::blurClean:
      MotionBlurEdits(road_).setMotionBlurIntensity(0);
      return;
    case ID::blurLight:
      MotionBlurEdits(road_).setMotionBlurIntensity(0.18);
      return;
    case ID::blurBalanced:
      MotionBlurEdits(road_).setMotionBlurIntensity(0.32);
      return;
    case ID::blurCinematic:
      MotionBlurEdits(road_).setMotionBlurIntensity(0.5);
      return;
  }
}

void WorkflowShortcutLooks::applyCursorLook(EditorWorkflowShortcutID id) {
  CursorEdits cursor(road_);
  const CursorLook look = cursorLook(id);
  cursor.setCursorSizeMultiplier(look.size);
  cursor.setCursorSmoothing(look.smoothing);
  cursor.setCursorBodyStyle(CursorBodyStyle::pointer);
  cursor.setCursorShakeReduction(look.shakeReduction);
  cursor.setCursorGlyphStabilization(look.glyphStabilization);
  cursor.setCursorClickHighlight(look.highlight);
  cursor.setCursorClickHighlightDuration(look.highlightDuration);
  cursor.setCursorClickHighlightIntensity(look.highlightIntensity);
  cursor.setCursorTrailStyle(look.trail);
  if (look.trailLength) cursor.setCursorTrailLength(*look.trailLength);
  if (look.trailIntensity) cursor.setCursorTrailIntensity(*look.trailIntensity);
  cursor.setCursorEndBehavior(look.endBehavior);
  cursor.setCursorHideDuringZoomSegments(false);
  // Idle hiding only matters when the drawn cursor is the only one in the picture.
  if (!road_.cursorExcluded()) return;
  cursor.setCursorHideWhenIdle(look.hideWhenIdle);
  if (look.idleHideAfter) cursor.setCursorIdleHideAfter(*look.idleHideAfter);
  if (look.idleFade) cursor.setCursorIdleFadeDuration(*look.idleFade);
}

void WorkflowShortcutLooks::applyTypingLook(EditorWorkflowShortcutID id) {
  TypingEdits typing(road_);
  if (id == ID::typingOff) {
    typing.setTypingEnabled(false);
    return;
  }
  const bool showcase = id == ID::typingShowcase;
  typing.setTypingEnabled(true);
  typing.setTypingBurstGap(showcase ? 0.2 : 0.32);
  typing.setTypingHoldDuration(showcase ? 1.4 : 1.0);
  typing.setTypingFadeDuration(showcase ? 0.4 : 0.28);
  typing.setTypingMaxVisibleChips(showcase ? 12 : 8);
}

void WorkflowShortcutLooks::applyFramingLook(EditorWorkflowShortcutID id) {
  FramingEdits framing(road_);
  switch (id) {
    case ID::framingMinimal:
      framing.setFramingPadding(20);
      framing.setFramingCornerRadius(14);
      framing.setFramingShadowOpacity(0);
      framing.setFramingShadowBlur(0);
      framing.setFramingBackground(BackgroundStyle::solid("#111827"));
      return;
    case ID::framingDepth:
      framing.setFramingPadding(72);
      framing.setFramingCornerRadius(28);
      framing.setFramingShadowOpacity(0.32);
      framing.setFramingShadowBlur(42);
      framing.setFramingBackground(BackgroundStyle::gradient("#0d3b66", "#457b9d"));
      return;
    default:
      framing.setFramingPadding(48);
      framing.setFramingCornerRadius(24);
      framing.setFramingShadowOpacity(0.2);
      framing.setFramingShadowBlur(24);
      framing.setFramingBackground(BackgroundStyle::gradient("#111827", "#334155"));
      return;
  }
}

void WorkflowShortcutLooks::applyWatermarkLook(EditorWorkflowShortcutID id) {
  WatermarkEdits watermark(road_);
  if (id == ID::watermarkOff) {
    watermark.setWatermarkEnabled(false);
    return;
  }
  const bool image = id == ID::watermarkImage;
  watermark.setWatermarkEnabled(true);
  watermark.setWatermarkKind(image ? WatermarkKind::image : WatermarkKind::text);
  // A text the user typed is never replaced.
  if (!image && trimmingWhitespaceAndNewlines(road_.watermarkStyle().text).empty())
    watermark.setWatermarkText(std::string_view("Zividadaz"));
  watermark.setWatermarkOpacity(0.28);
  watermark.setWatermarkWidthFraction(0.18);
  watermark.setWatermarkMarginFraction(0.035);
  watermark.setWatermarkAnchor(WatermarkAnchor::bottomRight);
  watermark.setWatermarkShadowEnabled(true);
}

void WorkflowShortcutLooks::applyCameraLook(EditorWorkflowShortcutID id) {
  CameraPiPEdits camera(road_);
  if (id == ID::cameraOff) {
    camera.setCameraPiPEnabled(false);
    return;
  }
  const CameraLook look = cameraLook(id);
  camera.setCameraPiPEnabled(true);
  camera.setCameraPiPAnchor(CameraPiPAnchor::bottomRight);
  camera.setCameraPiPShape(look.shape);
  camera.setCameraPiPWidthFraction(look.width);
  camera.setCameraPiPMarginFraction(look.margin);
  camera.setCameraPiPLayoutMode(look.layout);
  camera.setCameraPiPFocusReactionStrength(look.reaction);
  camera.setCameraPiPBackgroundTreatment(look.treatment);
}

}  // namespace zividadaz::app
