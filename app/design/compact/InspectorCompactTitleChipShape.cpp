#include "app/design/compact/InspectorCompactTitleChipShape.h"

#include <algorithm>

#include "app/design/accessibility/AccessibilityText.h"
#include "app/design/controls/DesignEnums.h"
#include "app/design/compact/InspectorCompactAccessibility.h"
#include "app/design/compact/InspectorCompactChrome.h"
#include "app/design/compact/InspectorCompactMetrics.h"
#include "app/design/text/OptionalText.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/design/symbols/SymbolIcon.h"

namespace zividadaz::app {

InspectorCompactTitleChipShape::InspectorCompactTitleChipShape(QQuickItem* parent) : ChromeShape(parent) {
  setRadius(InspectorCompactMetrics::chipCornerRadius);
  setShadowRadius(4);
  setShadowOffsetY(2);
  restyle();
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this,
          &InspectorCompactTitleChipShape::restyle);
  connect(this, &InspectorCompactTitleChipShape::iconChanged, this, &InspectorCompactTitleChipShape::layOut);
  connect(this, &InspectorCompactTitleChipShape::chromeWidthChanged, this,
          &InspectorCompactTitleChipShape::layOut);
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
  if (showsSelectionIndicator_) emit chromeWidthChanged();
}

void InspectorCompactTitleChipShape::setFillsWidth(bool fills) {
  if (fillsWidth_ == fills) return;
  fillsWidth_ = fills;
  emit fillsWidthChanged();
  emit chromeWidthChanged();
}

void InspectorCompactTitleChipShape::setShowsSelectionIndicator(bool shows) {
  if (showsSelectionIndicator_ == shows) return;
  showsSelectionIndicator_ = shows;
  emit chromeWidthChanged();
}

void InspectorCompactTitleChipShape::setTitleItem(QQuickItem* item) {
  if (titleItem_ == item) return;
  if (titleItem_ != nullptr) disconnect(titleItem_, nullptr, this, nullptr);
  titleItem_ = item;
  if (item != nullptr) {
    // The title's natural width and its height (one line) decide the chip's size.
    connect(item, &QQuickItem::implicitWidthChanged, this, &InspectorCompactTitleChipShape::layOut);
    connect(item, &QQuickItem::heightChanged, this, &InspectorCompactTitleChipShape::layOut);
  }
  emit titleItemChanged();
  layOut();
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
  return 2 * horizontalPadding() + (hasIcon_ ? iconSize() + spacing() : 0) +
         (fillsWidth_ || showsCheck() ? spacing() + 6 : 0) + (showsCheck() ? spacing() + checkSize() : 0);
}

void InspectorCompactTitleChipShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  ChromeShape::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width()) layOut();
}

void InspectorCompactTitleChipShape::layOut() {
  const double titleHeight = titleItem_ != nullptr ? titleItem_->height() : 0;
  const double titleWidth = titleItem_ != nullptr ? titleItem_->implicitWidth() : 0;
  const double stackHeight = std::max(hasIcon_ ? iconSize() : 0, titleHeight);
  const double contentHeight = std::max(InspectorCompactMetrics::chipMinHeight, stackHeight);
  setImplicitSize(chromeWidth() + titleWidth, contentHeight + 2 * verticalPadding());
  if (titleItem_ != nullptr) {
    // A filling chip may cut its title; a hugging one is as wide as it.
    const double bodyWidth = fillsWidth_ ? width() : implicitWidth();
    titleItem_->setPosition({horizontalPadding() + (hasIcon_ ? iconSize() + spacing() : 0),
                             verticalPadding() + (contentHeight - titleHeight) / 2});
    titleItem_->setWidth(std::max(0.0, std::min(titleWidth, bodyWidth - chromeWidth())));
  }

  const auto make = [this](const QString& name) {
    auto* made = new SymbolIcon(this);
    made->setObjectName(name);
    return made;
  };
  // Each is centred on the content line: the chip's implicit height, whatever height it is given.
  if (symbol_ == nullptr && hasIcon_) {
    symbol_ = make(QStringLiteral("icon"));
    symbol_->setSize(11);
    symbol_->setWeight(QFont::DemiBold);
    symbol_->setColor(foreground_);
  }
  if (symbol_ != nullptr) {
    symbol_->setVisible(hasIcon_);
    symbol_->setName(iconName_);
    // An 11-point symbol in the 12-point box before the title: at the box's left edge, half a
    // point below its top, where the full chip draws it.
    symbol_->setPosition({horizontalPadding(), (implicitHeight() - iconSize()) / 2 + (iconSize() - 11) / 2});
  }
  if (check_ == nullptr && showsCheck()) {
    check_ = make(QStringLiteral("check"));
    check_->setName(QStringLiteral("checkmark"));
    check_->setSize(checkSize());
    check_->setWeight(QFont::Bold);
    check_->setColor(checkColour_);
  }
  if (check_ != nullptr) {
    check_->setVisible(showsCheck());
    const double bodyWidth = fillsWidth_ ? width() : implicitWidth();
    check_->setPosition({bodyWidth - horizontalPadding() - checkSize(), (implicitHeight() - checkSize()) / 2});
  }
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
  if (symbol_ != nullptr) symbol_->setColor(foreground_);
  checkColour_ = toQColor(InspectorCompactChrome::chipCheckMarkColor().resolve(appearance));
  if (check_ != nullptr) check_->setColor(checkColour_);
  emit lookChanged();
}

}  // namespace zividadaz::app
