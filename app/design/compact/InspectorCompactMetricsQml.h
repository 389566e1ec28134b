#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/compact/InspectorCompactMetrics.h"

namespace zividadaz::app {

// QML's InspectorCompactMetrics: the same constants, in points.
class InspectorCompactMetricsQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(InspectorCompactMetrics)
  QML_SINGLETON

  Q_PROPERTY(double chipMinHeight READ chipMinHeight CONSTANT)
  Q_PROPERTY(double chipHorizontalPadding READ chipHorizontalPadding CONSTANT)
  Q_PROPERTY(double chipVerticalPadding READ chipVerticalPadding CONSTANT)
  Q_PROPERTY(double chipCornerRadius READ chipCornerRadius CONSTANT)
  Q_PROPERTY(double rowMinHeight READ rowMinHeight CONSTANT)
  Q_PROPERTY(double rowHorizontalPadding READ rowHorizontalPadding CONSTANT)
  Q_PROPERTY(double rowVerticalPadding READ rowVerticalPadding CONSTANT)
  Q_PROPERTY(double rowCornerRadius READ rowCornerRadius CONSTANT)
  Q_PROPERTY(double disclosureSpacing READ disclosureSpacing CONSTANT)
  Q_PROPERTY(double disclosureContentSpacing READ disclosureContentSpacing CONSTANT)
  Q_PROPERTY(double disclosureCornerRadius READ disclosureCornerRadius CONSTANT)
  Q_PROPERTY(double valueBadgeHorizontalPadding READ valueBadgeHorizontalPadding CONSTANT)
  Q_PROPERTY(double valueBadgeVerticalPadding READ valueBadgeVerticalPadding CONSTANT)
  Q_PROPERTY(double valueBadgeCornerRadius READ valueBadgeCornerRadius CONSTANT)
  Q_PROPERTY(double sectionSpacing READ sectionSpacing CONSTANT)

 public:
  using QObject::QObject;
  using M = InspectorCompactMetrics;

  double chipMinHeight() const { return M::chipMinHeight; }
  double chipHorizontalPadding() const { return M::chipHorizontalPadding; }
  double chipVerticalPadding() const { return M::chipVerticalPadding; }
  double chipCornerRadius() const { return M::chipCornerRadius; }
  double rowMinHeight() const { return M::rowMinHeight; }
  double rowHorizontalPadding() const { return M::rowHorizontalPadding; }
  double rowVerticalPadding() const { return M::rowVerticalPadding; }
  double rowCornerRadius() const { return M::rowCornerRadius; }
  double disclosureSpacing() const { return M::disclosureSpacing; }
  double disclosureContentSpacing() const { return M::disclosureContentSpacing; }
  double disclosureCornerRadius() const { return M::disclosureCornerRadius; }
  double valueBadgeHorizontalPadding() const { return M::valueBadgeHorizontalPadding; }
  double valueBadgeVerticalPadding() const { return M::valueBadgeVerticalPadding; }
  double valueBadgeCornerRadius() const { return M::valueBadgeCornerRadius; }
  double sectionSpacing() const { return M::sectionSpacing; }
};

}  // namespace zividadaz::app
