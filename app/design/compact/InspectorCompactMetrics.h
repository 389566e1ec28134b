#pragma once

namespace zividadaz::app {

// The shared sizes of the compact inspector components, in points.
struct InspectorCompactMetrics {
  static constexpr double chipMinHeight = 28;
  static constexpr double chipHorizontalPadding = 9;
  static constexpr double chipVerticalPadding = 5;
  static constexpr double chipCornerRadius = 10;
  static constexpr double rowMinHeight = 28;
  static constexpr double rowHorizontalPadding = 10;
  static constexpr double rowVerticalPadding = 6;
  static constexpr double rowCornerRadius = 12;
  static constexpr double disclosureSpacing = 6;
  static constexpr double disclosureContentSpacing = 8;
  static constexpr double disclosureCornerRadius = 12;
  static constexpr double valueBadgeHorizontalPadding = 8;
  static constexpr double valueBadgeVerticalPadding = 3;
  static constexpr double valueBadgeCornerRadius = 7;
  static constexpr double sectionSpacing = 8;
};

}  // namespace zividadaz::app
