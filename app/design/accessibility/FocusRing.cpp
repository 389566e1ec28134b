#include "app/design/accessibility/FocusRing.h"

#include <QPainter>
#include <QPen>
#include <QQuickWindow>

#include <optional>

#include "app/design/color/RivudadiRudozi.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

std::optional<double> numberProperty(const QObject& object, const char* name) {
  const QVariant value = object.property(name);
  bool ok = false;
  const double number = value.toDouble(&ok);
  return value.isValid() && ok ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

FocusRing::FocusRing(QQuickItem* parent) : QQuickPaintedItem(parent) {
  assertMainThread("FocusRing");
  setAntialiasing(true);
  // Over whatever its parent holds; it takes no input.
  setZ(1e6);
  setAcceptedMouseButtons(Qt::NoButton);
  setVisible(false);
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this, [this] { update(); });
}

void FocusRing::setTarget(QQuickItem* target) {
  assertMainThread("FocusRing");
  if (target == target_) return;
  disconnectTarget();
  target_ = target;
  if (target_ != nullptr) {
    // The target's own moves are seen at once; an ancestor's (a scrolled list) on the frame after.
    for (const auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                              &QQuickItem::heightChanged, &QQuickItem::visibleChanged}) {
      connections_.append(connect(target_, signal, this, &FocusRing::follow));
    }
    // The pointer is already cleared when the target's destruction is announced.
    connections_.append(connect(target_, &QObject::destroyed, this, [this] {
      disconnectTarget();
      follow();
      emit targetChanged();
    }));
  }
  follow();
  emit targetChanged();
}

void FocusRing::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change != ItemSceneChange) return;
  disconnect(frameConnection_);
  if (value.window != nullptr) {
    frameConnection_ = connect(value.window, &QQuickWindow::afterAnimating, this, [this] {
      if (target_ != nullptr) follow();
    });
  }
}

double FocusRing::controlRadius(const QQuickItem& control) {
  for (const char* name : {"focusRingRadius", "radius", "cornerRadius"}) {
    if (const std::optional<double> radius = numberProperty(control, name)) return *radius;
  }
  if (const auto* background = control.property("background").value<QQuickItem*>()) {
    if (const std::optional<double> radius = numberProperty(*background, "radius")) return *radius;
  }
  return 0;
}

void FocusRing::follow() {
  const bool shown = target_ != nullptr && parentItem() != nullptr && target_->isVisible();
  setVisible(shown);
  if (!shown) return;
  const double outset = kGap + kWidth;
  const QRectF bounds = parentItem()->mapRectFromItem(target_, QRectF(0, 0, target_->width(), target_->height()));
  const QRectF ring = bounds.adjusted(-outset, -outset, outset, outset);
  if (ring.topLeft() != position()) setPosition(ring.topLeft());
  if (ring.size() != size()) setSize(ring.size());
  const double radius = controlRadius(*target_);
  if (radius != radius_) {
    radius_ = radius;
    update();
  }
}

void FocusRing::disconnectTarget() {
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
}

void FocusRing::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(RivudadiRudozi::shared().accent(), kWidth));
  painter->setBrush(Qt::NoBrush);
  const double inset = kWidth / 2;
  const QRectF stroke = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
  const double radius = radius_ > 0 ? radius_ + kGap + inset : 0;
  painter->drawRoundedRect(stroke, radius, radius);
}

}  // namespace zividadaz::app
