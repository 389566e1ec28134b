#include "app/editor/inspector/looks/WorkflowLookTable.h"

namespace zividadaz::app {
namespace {

using ID = EditorWorkflowShortcutID;

}  // namespace

std::optional<CursorLook> WorkflowLookTable::cursor(ID id) {
  using S = CursorSmoothingPreset;
  using H = ClickHighlightStyle;
  using T = CursorTrailStyle;
  using E = CursorEndBehavior;
  switch (id) {
    case ID::cursorQuiet:
      return CursorLook{.size = 1.15,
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
    case ID::cursorBalanced:
      return CursorLook{.size = 1.4,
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
    case ID::cursorSpotlight:
      return CursorLook{.size = 1.8,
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
      return std::nullopt;
  }
}

std::optional<TypingLook> WorkflowLookTable::typing(ID id) {
  switch (id) {
    case ID::typingBalanced:
      return TypingLook{.burstGap = 0.32, .hold = 1.0, .fade = 0.28, .maxVisibleChips = 8};
    case ID::typingShowcase:
      return TypingLook{.burstGap = 0.2, .hold = 1.4, .fade = 0.4, .maxVisibleChips = 12};
    default:
      return std::nullopt;
  }
}

std::optional<FramingLook> WorkflowLookTable::framing(ID id) {
  switch (id) {
    case ID::framingMinimal:
      return FramingLook{.padding = 20,
                         .cornerRadius = 14,
                         .shadowOpacity = 0,
                         .shadowBlur = 0,
                         .background = BackgroundStyle::solid("#111827")};
    case ID::framingStudio:
      return FramingLook{.padding = 48,
                         .cornerRadius = 24,
                         .shadowOpacity = 0.2,
                         .shadowBlur = 24,
                         .background = BackgroundStyle::gradient("#111827", "#334155")};
    case ID::framingDepth:
      return FramingLook{.padding = 72,
                         .cornerRadius = 28,
                         .shadowOpacity = 0.32,
                         .shadowBlur = 42,
                         .background = BackgroundStyle::gradient("#0d3b66", "#457b9d")};
    default:
      return std::nullopt;
  }
}

std::optional<WatermarkLook> WorkflowLookTable::watermark(ID id) {
  const auto look = [](WatermarkKind kind) {
    return WatermarkLook{.kind = kind, .opacity = 0.28, .widthFraction = 0.18, .marginFraction = 0.035};
  };
  switch (id) {
    case ID::watermarkText:
    case ID::watermarkSignature:
      return look(WatermarkKind::text);
    case ID::watermarkImage:
      return look(WatermarkKind::image);
    default:
      return std::nullopt;
  }
}

std::optional<CameraLook> WorkflowLookTable::camera(ID id) {
  using Shape = CameraPiPShape;
  using Layout = CameraPiPLayoutMode;
  using Treatment = CameraPiPBackgroundTreatment;
  switch (id) {
    case ID::cameraPresenter:
      return CameraLook{.shape = Shape::roundedRect,
                        .width = 0.24,
                        .margin = 0.04,
                        .layout = Layout::fixed,
                        .reaction = 0.7,
                        .treatment = Treatment::plate};
    case ID::cameraCircle:
      return CameraLook{.shape = Shape::circle,
                        .width = 0.2,
                        .margin = 0.04,
                        .layout = Layout::fixed,
                        .reaction = 0.7,
                        .treatment = Treatment::glow};
    case ID::cameraAdaptive:
      return CameraLook{.shape = Shape::roundedRect,
                        .width = 0.22,
                        .margin = 0.05,
                        .layout = Layout::focusAware,
                        .reaction = 0.9,
                        .treatment = Treatment::plate};
    default:
      return std::nullopt;
  }
}

std::optional<double> WorkflowLookTable::blurIntensity(ID id) {
  switch (id) {
    case ID::blurOff:
    case ID::blurClean:
      return 0.0;
    case ID::blurLight:
      return 0.18;
    case ID::blurBalanced:
      return 0.32;
    case ID::blurCinematic:
      return 0.5;
    default:
      return std::nullopt;
  }
}

}  // namespace zividadaz::app
