// One-click looks: fixed values for one inspector module, applied as the module's ordinary edits
// one after another inside one edit gesture, so the whole look is one undo step and one redo step.
#include "app/editor/inspector/looks/WorkflowShortcutLooks.h"

#include "app/editor/inspector/looks/WorkflowLookTable.h"
#include "app/editor/inspector/regions/RegionEdits.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {
namespace {

using ID = EditorWorkflowShortcutID;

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
    case ID::blurLight:
    case ID::blurBalanced:
    case ID::blurCinematic:
      MotionBlurEdits(road_).setMotionBlurIntensity(*WorkflowLookTable::blurIntensity(id));
      return;
  }
}

void WorkflowShortcutLooks::applyCursorLook(EditorWorkflowShortcutID id) {
  CursorEdits cursor(road_);
  const CursorLook look = *WorkflowLookTable::cursor(id);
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
  const TypingLook look = *WorkflowLookTable::typing(id);
  typing.setTypingEnabled(true);
  typing.setTypingBurstGap(look.burstGap);
  typing.setTypingHoldDuration(look.hold);
  typing.setTypingFadeDuration(look.fade);
  typing.setTypingMaxVisibleChips(look.maxVisibleChips);
}

void WorkflowShortcutLooks::applyFramingLook(EditorWorkflowShortcutID id) {
  FramingEdits framing(road_);
  const FramingLook look = *WorkflowLookTable::framing(id);
  framing.setFramingPadding(look.padding);
  framing.setFramingCornerRadius(look.cornerRadius);
  framing.setFramingShadowOpacity(look.shadowOpacity);
  framing.setFramingShadowBlur(look.shadowBlur);
  framing.setFramingBackground(look.background);
}

void WorkflowShortcutLooks::applyWatermarkLook(EditorWorkflowShortcutID id) {
  WatermarkEdits watermark(road_);
  if (id == ID::watermarkOff) {
    watermark.setWatermarkEnabled(false);
    return;
  }
  const WatermarkLook look = *WorkflowLookTable::watermark(id);
  watermark.setWatermarkEnabled(true);
  watermark.setWatermarkKind(look.kind);
  // A text the user typed is never replaced.
  if (look.kind == WatermarkKind::text && trimmingWhitespaceAndNewlines(road_.watermarkStyle().text).empty())
    watermark.setWatermarkText(std::string_view("Zividadaz"));
  watermark.setWatermarkOpacity(look.opacity);
  watermark.setWatermarkWidthFraction(look.widthFraction);
  watermark.setWatermarkMarginFraction(look.marginFraction);
  watermark.setWatermarkAnchor(WatermarkAnchor::bottomRight);
  watermark.setWatermarkShadowEnabled(true);
}

void WorkflowShortcutLooks::applyCameraLook(EditorWorkflowShortcutID id) {
  CameraPiPEdits camera(road_);
  if (id == ID::cameraOff) {
    camera.setCameraPiPEnabled(false);
    return;
  }
  const CameraLook look = *WorkflowLookTable::camera(id);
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
