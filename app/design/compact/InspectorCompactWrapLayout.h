#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QtQmlIntegration>
#include <vector>

#include "app/design/layout/FlowArrangement.h"

namespace zividadaz::app {

// A container that places its children left to right at their implicit sizes and starts a new row
// whenever the next child would run past its width, like words in a paragraph. Children are
// neither stretched nor shrunk: each is given exactly its implicit size. Given a width (set,
// anchored or laid out), it wraps within it; without one, everything is one row. Its implicit size
// is the arrangement's: the widest row's right edge and the bottom of the last row. Hidden
// children take no place. Lives on the Qt main thread; arranges once per frame at most.
class InspectorCompactWrapLayout : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double itemSpacing READ itemSpacing WRITE setItemSpacing NOTIFY itemSpacingChanged)
  Q_PROPERTY(double rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY rowSpacingChanged)

 public:
  explicit InspectorCompactWrapLayout(QQuickItem* parent = nullptr);

  double itemSpacing() const { return itemSpacing_; }
  void setItemSpacing(double spacing);
  double rowSpacing() const { return rowSpacing_; }
  void setRowSpacing(double spacing);

 signals:
  void itemSpacingChanged();
  void rowSpacingChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void componentComplete() override;
  void updatePolish() override;

 private:
  // The children that take a place, into `children_`.
  void collectArrangedChildren();
  void watch(QQuickItem* child);
  void unwatch(QQuickItem* child);

  double itemSpacing_ = 0;
  double rowSpacing_ = 0;
  // Reused between passes so arranging allocates only when the child count grows.
  std::vector<QQuickItem*> children_;
  std::vector<FlowSize> sizes_;
  std::vector<FlowFrame> frames_;
};

}  // namespace zividadaz::app
