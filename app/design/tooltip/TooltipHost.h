#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace zividadaz::app {

// The area in which a window's tooltip bubbles are placed (StudioTooltipHost): the bubbles of
// every control below it go into `bubbleLayer`, a layer above the content that takes no input,
// so ancestors of a control never clip its bubble. Main thread.
class TooltipHost : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* bubbleLayer READ bubbleLayer WRITE setBubbleLayer NOTIFY bubbleLayerChanged)

 public:
  explicit TooltipHost(QQuickItem* parent = nullptr);

  QQuickItem* bubbleLayer() const { return bubbleLayer_; }
  void setBubbleLayer(QQuickItem* layer);

  // The nearest host above `item`, or none.
  static TooltipHost* enclosing(const QQuickItem* item);

 signals:
  void bubbleLayerChanged();

 private:
  QPointer<QQuickItem> bubbleLayer_;
};

}  // namespace zividadaz::app
