#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>

#include "app/design/chrome/ChromeShape.h"

namespace zividadaz::app {

class SymbolIcon;

// The body of InspectorCompactTitleChip: the chip's chrome with its colours, sizes and spoken
// texts worked out here from the selection, the tone and the appearance, instead of by a dozen
// bindings per chip; the grids build chips by the dozen on every module switch. The chip's title
// is its QML child; its symbol and the check mark of a selected chip that shows its selection are
// made here, each the first time it shows (items named "icon" and "check"). Tones are StudioBadgeTone numbers; the optional texts
// (`icon`, `accessibilityLabel`, `accessibilityHint`) are absent while undefined or null.
class InspectorCompactTitleChipShape : public zividadaz::app::ChromeShape {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QVariant icon READ icon WRITE setIcon NOTIFY iconChanged)
  Q_PROPERTY(int tone READ tone WRITE setTone NOTIFY lookChanged)
  Q_PROPERTY(bool isSelected READ isSelected WRITE setSelected NOTIFY lookChanged)
  Q_PROPERTY(bool fillsWidth READ fillsWidth WRITE setFillsWidth NOTIFY fillsWidthChanged)
  // The chip's title text (its QML child): the shape sizes the chip to it and places it, instead
  // of a handful of bindings per chip.
  Q_PROPERTY(QQuickItem* titleItem READ titleItem WRITE setTitleItem NOTIFY titleItemChanged)
  // A selected chip shows a check mark at its right (the stepper's presets).
  Q_PROPERTY(bool showsSelectionIndicator READ showsSelectionIndicator WRITE setShowsSelectionIndicator NOTIFY
                 chromeWidthChanged)
  Q_PROPERTY(QVariant accessibilityLabel READ accessibilityLabel WRITE setAccessibilityLabel NOTIFY spokenChanged)
  Q_PROPERTY(QVariant accessibilityHint READ accessibilityHint WRITE setAccessibilityHint NOTIFY spokenChanged)

  Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY iconChanged)
  Q_PROPERTY(QString iconName READ iconName NOTIFY iconChanged)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged)
  Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY spokenChanged)
  Q_PROPERTY(QString accessibleValue READ accessibleValue CONSTANT)
  Q_PROPERTY(QString accessibleHint READ accessibleHint NOTIFY spokenChanged)
  Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY spokenChanged)
  Q_PROPERTY(double horizontalPadding READ horizontalPadding CONSTANT)
  Q_PROPERTY(double verticalPadding READ verticalPadding CONSTANT)
  Q_PROPERTY(double spacing READ spacing CONSTANT)
  Q_PROPERTY(double iconSize READ iconSize CONSTANT)
  Q_PROPERTY(bool showsCheck READ showsCheck NOTIFY chromeWidthChanged)
  Q_PROPERTY(double checkSize READ checkSize CONSTANT)
  // The line but its title: paddings, the symbol with its gap, the spacer a filling or checked
  // chip keeps after its title (its gap and least width), and the check mark with its gap.
  Q_PROPERTY(double chromeWidth READ chromeWidth NOTIFY chromeWidthChanged)

 public:
  explicit InspectorCompactTitleChipShape(QQuickItem* parent = nullptr);

  QString title() const { return title_; }
  QVariant icon() const { return icon_; }
  int tone() const { return tone_; }
  bool isSelected() const { return selected_; }
  bool fillsWidth() const { return fillsWidth_; }
  bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
  QQuickItem* titleItem() const { return titleItem_; }
  QVariant accessibilityLabel() const { return accessibilityLabel_; }
  QVariant accessibilityHint() const { return accessibilityHint_; }

  void setTitle(const QString& title);
  void setIcon(const QVariant& icon);
  void setTone(int tone);
  void setSelected(bool selected);
  void setFillsWidth(bool fills);
  void setShowsSelectionIndicator(bool shows);
  void setTitleItem(QQuickItem* item);
  void setAccessibilityLabel(const QVariant& label);
  void setAccessibilityHint(const QVariant& hint);

  bool hasIcon() const { return hasIcon_; }
  QString iconName() const { return iconName_; }
  QColor foreground() const { return foreground_; }
  QString accessibleLabel() const;
  QString accessibleValue() const { return {}; }
  QString accessibleHint() const;
  QString accessibleDescription() const;
  static double horizontalPadding();
  static double verticalPadding();
  static double spacing() { return 7; }
  static double iconSize() { return 12; }
  bool showsCheck() const { return selected_ && showsSelectionIndicator_; }
  static double checkSize() { return 9.5; }
  double chromeWidth() const;

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 signals:
  void titleChanged();
  void iconChanged();
  void lookChanged();
  void fillsWidthChanged();
  void spokenChanged();
  void chromeWidthChanged();
  void titleItemChanged();

 private:
  // Sets the chrome's colours and the foreground for the selection, tone and appearance now.
  void restyle();
  // Sizes the chip to its title and places the title, the symbol while there is one (at the
  // left) and the check mark while `showsCheck` (at the right of the body), each centred on the
  // content line, as the full chip does.
  void layOut();

  QString title_;
  QVariant icon_;
  bool hasIcon_ = false;
  QString iconName_;
  int tone_ = 0;
  bool selected_ = false;
  bool fillsWidth_ = true;
  bool showsSelectionIndicator_ = false;
  QVariant accessibilityLabel_;
  QVariant accessibilityHint_;
  QColor foreground_;
  QColor checkColour_;
  QPointer<QQuickItem> titleItem_;
  SymbolIcon* symbol_ = nullptr;  // children, made when first shown
  SymbolIcon* check_ = nullptr;
};

}  // namespace zividadaz::app
