#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"

namespace zividadaz::app {

// A labelled group of inspector track names, in display order.
struct EditorInspectorTrackGroup {
  std::string title;
  std::vector<std::string> tracks;

  friend bool operator==(const EditorInspectorTrackGroup&, const EditorInspectorTrackGroup&) = default;
};

// What the guide is built from: the workspace's published state.
struct EditorWorkflowGuideSnapshot {
  std::string selectedTrack;
  bool hasZoomSegments = false;
  bool watermarkEnabled = false;
};

// The advice shown with the selected module. Everything points into constants that live as long
// as the program, so the inspector can build a guide on every draw without allocating.
struct EditorWorkflowGuide {
  std::string_view title;
  std::string_view hint;
  std::span<const EditorWorkflowShortcut> shortcuts;
};

// The inspector's fixed editorial content; pure functions of their input.
struct EditorWorkflowGuideBuilder {
  EditorWorkflowGuideBuilder() = delete;

  // "Core edits" and "Finishing", which together hold every inspector track name once.
  static const std::vector<EditorInspectorTrackGroup>& trackGroups();

  // Track names are compared exactly (case matters); an unknown one gets the general advice.
  static EditorWorkflowGuide makeGuide(const EditorWorkflowGuideSnapshot& snapshot);
};

}  // namespace zividadaz::app
