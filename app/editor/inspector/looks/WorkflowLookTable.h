#pragma once

#include <optional>

#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "engine/timeline/styles/BackgroundStyle.h"
#include "engine/timeline/styles/CameraPiPStyle.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/timeline/styles/WatermarkStyle.h"

namespace zividadaz::app {

// The values of each one-click look, written once: the looks apply them and the selection tells
// from them which look a project wears. Looks are written with designated initialisers: many
// neighbouring fields share a type, so a positional list would take two swapped numbers without
// complaint.

struct CursorLook {
  double size;
  CursorSmoothingPreset smoothing;
  double shakeReduction;
  double glyphStabilization;
  ClickHighlightStyle highlight;
  double highlightDuration;
  double highlightIntensity;
  CursorTrailStyle trail;
  // Left as they are without a trail.
  std::optional<double> trailLength;
  std::optional<double> trailIntensity;
  CursorEndBehavior endBehavior;
  // Idle hiding, set only where the drawn cursor is the only one in the picture.
  bool hideWhenIdle;
  std::optional<double> idleHideAfter;
  std::optional<double> idleFade;
};

struct TypingLook {
  double burstGap;
  double hold;
  double fade;
  int maxVisibleChips;
};

struct FramingLook {
  double padding;
  double cornerRadius;
  double shadowOpacity;
  double shadowBlur;
  BackgroundStyle background;
};

struct WatermarkLook {
  WatermarkKind kind;
  double opacity;
  double widthFraction;
  double marginFraction;
};

struct CameraLook {
  CameraPiPShape shape;
  double width;
  double margin;
  CameraPiPLayoutMode layout;
  double reaction;
  CameraPiPBackgroundTreatment treatment;
};

// Each answers for the looks of its module that switch it on, and none for any other id (the
// module's "off" look included).
struct WorkflowLookTable {
  WorkflowLookTable() = delete;

  static std::optional<CursorLook> cursor(EditorWorkflowShortcutID id);
  static std::optional<TypingLook> typing(EditorWorkflowShortcutID id);
  static std::optional<FramingLook> framing(EditorWorkflowShortcutID id);
  static std::optional<WatermarkLook> watermark(EditorWorkflowShortcutID id);
  static std::optional<CameraLook> camera(EditorWorkflowShortcutID id);
  // The blur's intensity; its "off" look is an intensity of 0 as well.
  static std::optional<double> blurIntensity(EditorWorkflowShortcutID id);
};

}  // namespace zividadaz::app
