#pragma once

#include <optional>

namespace zividadaz::app {

// Sizes of the editor window's preview layout.
struct EditorPreviewLayout {
  EditorPreviewLayout() = delete;

  // The inspector column's width: 332 by default; a preference is honoured from 300 up to a bound
  // that grows with the window (content width less 752) from 332 to 560. A width or preference
  // that is not finite counts as absent.
  static double resolvedInspectorWidth(std::optional<double> preferredWidth, double contentWidth);
};

}  // namespace zividadaz::app
