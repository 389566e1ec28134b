#include "app/design/InspectorCompactTitleChipShape.h"

#include "app/design/AccessibilityText.h"
#include "app/design/DesignEnums.h"
#include "app/design/InspectorCompactAccessibility.h"
#include "app/design/InspectorCompactChrome.h"
#include "app/design/InspectorCompactMetrics.h"
#include "app/design/OptionalText.h"
#include "app/design/RivudadiRudozi.h"

namespace zividadaz::app {

InspectorCompactTitleChipShape::InspectorCompactTitleChipShape(QQuickItem* parent) : ChromeShape(parent) {
  setRadius(InspectorCompactMetrics::chipCornerRadius);
  setShadowRadius(4);
  setShadowOffsetY(2);
  restyle();
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this,
          &InspectorCompactTitleChipShape::restyle);
}

void InspectorCompactTitleChipShape::setTitle(const QString& title) {
  if (title_ == title) return;
  title_ = title;
  emit titleChanged();
  emit spokenChanged();
}

void InspectorCompactTitleChipShape::setIcon(const QVariant& icon) {
  const std::optional<QString> name = optionalText(icon);
  const bool changed = hasIcon_ != name.has_value() || iconName_ != name.value_or(QString());
  icon_ = icon;
  if (!changed) return;
  hasIcon_ = name.has_value();
  iconName_ = name.value_or(QString());
  emit iconChanged();
  emit chromeWidthChanged();
}

void InspectorCompactTitleChipShape::setTone(int tone) {
  if (tone_ == tone) return;
  tone_ = tone;
  restyle();
}

void InspectorCompactTitleChipShape::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  restyle();
}

void InspectorCompactTitleChipShape::setFillsWidth(bool fills) {
  if (fillsWidth_ == fills) return;
  fillsWidth_ = fills;
  emit fillsWidthChanged();
  emit chromeWidthChanged();
}

void InspectorCompactTitleChipShape::setAccessibilityLabel(const QVariant& label) {
  accessibilityLabel_ = label;
  emit spokenChanged();
}

void InspectorCompactTitleChipShape::setAccessibilityHint(const QVariant& hint) {
  accessibilityHint_ = hint;
  emit spokenChanged();
}

QString InspectorCompactTitleChipShape::accessibleLabel() const {
  return CompactSpokenText::overridden(optionalText(accessibilityLabel_), title_);
}

QString InspectorCompactTitleChipShape::accessibleHint() const {
  return CompactSpokenText::hint(optionalText(accessibilityHint_));
}

QString InspectorCompactTitleChipShape::accessibleDescription() const {
  return AccessibilityText::description(accessibleValue(), accessibleHint());
}

double InspectorCompactTitleChipShape::horizontalPadding() {
  return InspectorCompactMetrics::chipHorizontalPadding;
}

double InspectorCompactTitleChipShape::verticalPadding() {
  return InspectorCompactMetrics::chipVerticalPadding;
}

double InspectorCompactTitleChipShape::chromeWidth() const {
  return 2 * horizontalPadding() + (hasIcon_ ? iconSize() + spacing() : 0) + (fillsWidth_ ? spacing() + 6 : 0);
}

void InspectorCompactTitleChipShape::restyle() {
  const RivudadiRudozi& palette = RivudadiRudozi::shared();
  const Appearance appearance = palette.resolvedAppearance();
  const ChipSelection selection = selected_ ? ChipSelection::selected : ChipSelection::unselected;
  const StudioBadgeTone tone = qml::studioBadgeTone(tone_);
  const DiagonalFill fill = InspectorCompactChrome::chipBackground(selection);
  setFillFirst(toQColor(fill.first.resolve(appearance)));
  setFillSecond(toQColor(fill.second.resolve(appearance)));
  setBorderColor(toQColor(InspectorCompactChrome::chipBorderColor(selection, tone).resolve(appearance)));
  setShadowColor(selected_ ? palette.withOpacity(palette.shadow(), 0.08) : QColor(Qt::transparent));
  const QColor foreground = toQColor(InspectorCompactChrome::chipForegroundColor(selection, tone).resolve(appearance));
  foreground_ = foreground;
  emit lookChanged();
}

}  // namespace zividadaz::app
