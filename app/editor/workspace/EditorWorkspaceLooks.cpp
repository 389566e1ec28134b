// One-click looks: fixed values for one inspector module, applied as the module's ordinary edits
// one after another inside one edit gesture, so the whole look is one undo step and one redo step.
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/support/MainThread.h"
#include "engine/planning/AutoZoomGenerator.h"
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

void EditorWorkspaceModel::applyWorkflowShortcut(EditorWorkflowShortcutID id) {
  assertMainThread("EditorWorkspaceModel");
  // The user pressed once, so one undo takes the whole look back; a look that changes nothing
  // leaves no step and keeps the redo history.
  struct OneStep {
    EditorWorkspaceModel& model;
    explicit OneStep(EditorWorkspaceModel& workspace) : model(workspace) { model.beginEditGesture(); }
    ~OneStep() { model.endEditGesture(); }
    OneStep(const OneStep&) = delete;
    OneStep& operator=(const OneStep&) = delete;
  } oneStep(*this);
  switch (id) {
    case ID::generateZooms:
    case ID::refreshZooms:
      generateAutoZooms();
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
      setMotionBlurIntensity(0);
      return;
    case ID::blurLight:
      setMotionBlurIntensity(0.18);
      return;
    case ID::blurBalanced:
      setMotionBlurIntensity(0.32);
      return;
    case ID::blurCinematic:
      setMotionBlurIntensity(0.5);
      return;
  }
}

void EditorWorkspaceModel::applyCursorLook(EditorWorkflowShortcutID id) {
  const CursorLook look = cursorLook(id);
  setCursorSizeMultiplier(look.size);
  setCursorSmoothing(look.smoothing);
  setCursorBodyStyle(CursorBodyStyle::pointer);
  setCursorShakeReduction(look.shakeReduction);
  setCursorGlyphStabilization(look.glyphStabilization);
  setCursorClickHighlight(look.highlight);
  setCursorClickHighlightDuration(look.highlightDuration);
  setCursorClickHighlightIntensity(look.highlightIntensity);
  setCursorTrailStyle(look.trail);
  if (look.trailLength) setCursorTrailLength(*look.trailLength);
  if (look.trailIntensity) setCursorTrailIntensity(*look.trailIntensity);
  setCursorEndBehavior(look.endBehavior);
  setCursorHideDuringZoomSegments(false);
  // Idle hiding only matters when the drawn cursor is the only one in the picture.
  if (!cursorExcluded()) return;
  setCursorHideWhenIdle(look.hideWhenIdle);
  if (look.idleHideAfter) setCursorIdleHideAfter(*look.idleHideAfter);
  if (look.idleFade) setCursorIdleFadeDuration(*look.idleFade);
}

void EditorWorkspaceModel::applyTypingLook(EditorWorkflowShortcutID id) {
  if (id == ID::typingOff) {
    setTypingEnabled(false);
    return;
  }
  const bool showcase = id == ID::typingShowcase;
  setTypingEnabled(true);
  setTypingBurstGap(showcase ? 0.2 : 0.32);
  setTypingHoldDuration(showcase ? 1.4 : 1.0);
  setTypingFadeDuration(showcase ? 0.4 : 0.28);
  setTypingMaxVisibleChips(showcase ? 12 : 8);
}

void EditorWorkspaceModel::applyFramingLook(EditorWorkflowShortcutID id) {
  switch (id) {
    case ID::framingMinimal:
      setFramingPadding(20);
      setFramingCornerRadius(14);
      setFramingShadowOpacity(0);
      setFramingShadowBlur(0);
      setFramingBackground(BackgroundStyle::solid("#111827"));
      return;
    case ID::framingDepth:
      setFramingPadding(72);
      setFramingCornerRadius(28);
      setFramingShadowOpacity(0.32);
      setFramingShadowBlur(42);
      setFramingBackground(BackgroundStyle::gradient("#0d3b66", "#457b9d"));
      return;
    default:
      setFramingPadding(48);
      setFramingCornerRadius(24);
      setFramingShadowOpacity(0.2);
      setFramingShadowBlur(24);
      setFramingBackground(BackgroundStyle::gradient("#111827", "#334155"));
      return;
  }
}

void EditorWorkspaceModel::applyWatermarkLook(EditorWorkflowShortcutID id) {
  if (id == ID::watermarkOff) {
    setWatermarkEnabled(false);
    return;
  }
  const bool image = id == ID::watermarkImage;
  setWatermarkEnabled(true);
  setWatermarkKind(image ? WatermarkKind::image : WatermarkKind::text);
  // A text the user typed is never replaced.
  if (!image && trimmingWhitespaceAndNewlines(watermarkStyle_.text).empty()) setWatermarkText(std::string_view("Zividadaz"));
  setWatermarkOpacity(0.28);
  setWatermarkWidthFraction(0.18);
  setWatermarkMarginFraction(0.035);
  setWatermarkAnchor(WatermarkAnchor::bottomRight);
  setWatermarkShadowEnabled(true);
}

void EditorWorkspaceModel::applyCameraLook(EditorWorkflowShortcutID id) {
  if (id == ID::cameraOff) {
    setCameraPiPEnabled(false);
    return;
  }
  const CameraLook look = cameraLook(id);
  setCameraPiPEnabled(true);
  setCameraPiPAnchor(CameraPiPAnchor::bottomRight);
  setCameraPiPShape(look.shape);
  setCameraPiPWidthFraction(look.width);
  setCameraPiPMarginFraction(look.margin);
  setCameraPiPLayoutMode(look.layout);
  setCameraPiPFocusReactionStrength(look.reaction);
  setCameraPiPBackgroundTreatment(look.treatment);
}

}  // namespace zividadaz::app
