#include "app/design/accessibility/FocusRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <optional>

#include "app/design/color/DesignColor.h"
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
  // Made inside a window, the ring was placed in it before its own scene changes were heard.
  watchWindow(window());
}

void FocusRing::setTarget(QQuickItem* target) {
  assertMainThread("FocusRing");
  if (target == target_) return;
  disconnectTarget();
  target_ = target;
  if (target_ != nullptr) {
    // The target's own moves and its ancestors' (a row that places a growing chip anew, a
    // scrolled list) are seen at once; a transform's on the frame after.
    for (const auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                              &QQuickItem::heightChanged, &QQuickItem::visibleChanged}) {
      connections_.append(connect(target_, signal, this, &FocusRing::follow));
    }
    for (QQuickItem* ancestor = target_->parentItem(); ancestor != nullptr && ancestor != parentItem();
         ancestor = ancestor->parentItem()) {
      connections_.append(connect(ancestor, &QQuickItem::xChanged, this, &FocusRing::follow));
      connections_.append(connect(ancestor, &QQuickItem::yChanged, this, &FocusRing::follow));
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

void FocusRing::setShowsInInactiveWindow(bool shows) {
  if (shows == showsInInactiveWindow_) return;
  showsInInactiveWindow_ = shows;
  follow();
  emit showsInInactiveWindowChanged();
}

FocusRing::Tones FocusRing::tones(Appearance appearance) {
  const auto opaque = [appearance](PaletteColor entry) {
    QColor colour = toQColor(DesignColor::palette(entry).resolve(appearance));
    colour.setAlphaF(1);
    return colour;
  };
  return {opaque(PaletteColor::primaryText),
          opaque(appearance == Appearance::dark ? PaletteColor::backgroundBottom : PaletteColor::backgroundTop)};
}

void FocusRing::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change == ItemSceneChange) watchWindow(value.window);
}

void FocusRing::watchWindow(QQuickWindow* window) {
  disconnect(frameConnection_);
  disconnect(activeConnection_);
  if (window == nullptr) return;
  frameConnection_ = connect(window, &QQuickWindow::afterAnimating, this, [this] {
    if (target_ != nullptr) follow();
  });
  activeConnection_ = connect(window, &QWindow::activeChanged, this, &FocusRing::follow);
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
  const bool windowShows = window() != nullptr && (showsInInactiveWindow_ || window()->isActive());
  const bool shown = target_ != nullptr && parentItem() != nullptr && target_->isVisible() && windowShows;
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
  const Tones colours = tones(RivudadiRudozi::shared().resolvedAppearance());
  // The area between the outlines `from` and `to` beyond the control's shape, in the ring's
  // coordinates (the path's even-odd fill leaves the inner outline's inside empty).
  const auto between = [this](double from, double to) {
    QPainterPath path;
    for (const double outset : {from, to}) {
      const double inset = kGap + kWidth - outset;
      const double radius = radius_ > 0 ? radius_ + outset : 0;
      path.addRoundedRect(QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    return path;
  };
  // The halo lies under the whole ring and the band over it, so no seam shows between them.
  painter->fillPath(between(kGap, kGap + kWidth), colours.halo);
  painter->fillPath(between(kGap, kGap + kBandWidth), colours.band);
}

}  // namespace zividadaz::app
