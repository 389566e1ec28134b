#include "app/design/tooltip/TooltipController.h"

#include <QQuickWindow>

#include <cmath>

#include "app/design/tooltip/TooltipHost.h"

namespace zividadaz::app {
namespace {

// What a bubble must not cover: a control the keyboard reaches, or a button.
bool isControl(const QQuickItem& item) {
  return item.activeFocusOnTab() || item.inherits("QQuickAbstractButton");
}

// Adds the frames (in `frame`, cut to what the clipping ancestors show) of the controls under
// `item` but `target` and its ancestors' own frames, and none holding `anchor`'s centre.
void collectControls(const QQuickItem& item, const QQuickItem& frame, const QQuickItem& target, QRectF clip,
                     QRectF anchor, const QQuickItem* skip, std::vector<QRectF>& found) {
  for (QQuickItem* child : item.childItems()) {
    if (child == &target || child == skip || !child->isVisible() || child->opacity() <= 0) continue;
    const QRectF bounds = child->mapRectToItem(&frame, QRectF(0, 0, child->width(), child->height()));
    const bool holdsTarget = child->isAncestorOf(&target);
    if (isControl(*child) && !holdsTarget) {
      const QRectF shown = bounds.intersected(clip);
      if (!shown.isEmpty() && !shown.contains(anchor.center())) found.push_back(shown);
      continue;
    }
    collectControls(*child, frame, target, child->clip() ? clip.intersected(bounds) : clip, anchor, skip, found);
  }
}

}  // namespace

TooltipController::QtRevealTimer::QtRevealTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (auto fire = std::move(fire_)) fire();
  });
}

void TooltipController::QtRevealTimer::start(std::chrono::milliseconds delay, std::function<void()> fire) {
  fire_ = std::move(fire);
  timer_.start(delay);
}

void TooltipController::QtRevealTimer::cancel() {
  timer_.stop();
  fire_ = nullptr;
}

TooltipController::TooltipController(QObject* parent)
    : QObject(parent), reveal_(timer_, [this](bool visible, TooltipTransition transition) {
        visibilityChanged(visible, transition);
      }) {}

TooltipController::~TooltipController() {
  disconnect(frameConnection_);
  for (const auto& connection : targetConnections_) disconnect(connection);
  for (const auto& connection : hostConnections_) disconnect(connection);
  raiseTarget(false);
  delete bubbleItem_.data();
}

void TooltipController::setTarget(QQuickItem* target) {
  if (target == target_) return;
  reveal_.remove();
  for (const auto& connection : targetConnections_) disconnect(connection);
  targetConnections_.clear();
  target_ = target;
  if (target != nullptr) {
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged}) {
      targetConnections_.append(connect(target, signal, this, &TooltipController::hideIfMoved));
    }
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
      targetConnections_.append(connect(target, signal, this, &TooltipController::place));
    }
    targetConnections_.append(connect(target, &QQuickItem::visibleChanged, this, &TooltipController::targetLeftOrHid));
    targetConnections_.append(connect(target, &QQuickItem::windowChanged, this, &TooltipController::targetLeftOrHid));
  }
  emit targetChanged();
}

void TooltipController::setKeepClear(QQuickItem* item) {
  if (item == keepClear_) return;
  keepClear_ = item;
  place();
  emit keepClearChanged();
}

void TooltipController::setPreferredSide(Side side) {
  const TooltipSide preferred = side == Below ? TooltipSide::below : TooltipSide::above;
  if (preferred == preferredSide_) return;
  preferredSide_ = preferred;
  place();
  emit preferredSideChanged();
}

void TooltipController::setPointer(QPointF pointer) {
  if (pointer == pointer_) return;
  pointer_ = pointer;
  emit pointerChanged();
}

TooltipController::Side TooltipController::side() const {
  switch (placement_.side) {
    case TooltipSide::above:
      return Above;
    case TooltipSide::below:
      return Below;
    case TooltipSide::left:
      return Left;
    case TooltipSide::right:
      return Right;
    case TooltipSide::atPointer:
      return AtPointer;
  }
  return Above;
}

void TooltipController::setText(const QVariant& text) {
  if (text == text_) return;
  text_ = text;
  if (!active()) reveal_.remove();
  emit textChanged();
}

QString TooltipController::displayText() const {
  return text_.isValid() && !text_.isNull() ? text_.toString() : QString();
}

bool TooltipController::active() const {
  return !displayText().isEmpty();
}

void TooltipController::setBubble(QQmlComponent* bubble) {
  if (bubble == bubble_) return;
  bubble_ = bubble;
  emit bubbleChanged();
}

void TooltipController::setHovered(bool hovered) {
  if (hovered && !active()) return;
  reveal_.hover(hovered);
}

void TooltipController::showNow() {
  if (active()) reveal_.revealNow();
}

void TooltipController::targetLeftOrHid() {
  if (target_ == nullptr || !target_->isVisible() || target_->window() == nullptr) reveal_.remove();
}

void TooltipController::visibilityChanged(bool visible, TooltipTransition transition) {
  const Transition next = transition == TooltipTransition::reveal    ? Reveal
                          : transition == TooltipTransition::fadeOut ? FadeOut
                                                                     : Instant;
  // The transition is announced first, so the bubble's animations read it before `shown` moves.
  if (next != transition_) {
    transition_ = next;
    emit transitionChanged();
  }
  if (visible) {
    ensureBubble();
    place();
  }
  raiseTarget(visible && host_ == nullptr);
  watchForMoves(visible);
  emit shownChanged();
}

void TooltipController::ensureBubble() {
  TooltipHost* host = TooltipHost::enclosing(target_);
  QQuickItem* layer = host != nullptr && host->bubbleLayer() != nullptr ? host->bubbleLayer() : target_.data();
  if (host != host_) {
    for (const auto& connection : hostConnections_) disconnect(connection);
    hostConnections_.clear();
    host_ = host;
    if (host != nullptr) {
      hostConnections_.append(connect(host, &QQuickItem::widthChanged, this, &TooltipController::place));
      hostConnections_.append(connect(host, &QQuickItem::heightChanged, this, &TooltipController::place));
    }
  }
  if (bubbleItem_ == nullptr && bubble_ != nullptr && layer != nullptr) {
    QObject* created = bubble_->createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(this)}});
    bubbleItem_ = qobject_cast<QQuickItem*>(created);
    if (bubbleItem_ == nullptr) {
      delete created;
      return;
    }
    bubbleItem_->setParent(this);
    connect(bubbleItem_, &QQuickItem::widthChanged, this, &TooltipController::place);
    connect(bubbleItem_, &QQuickItem::heightChanged, this, &TooltipController::place);
  }
  if (bubbleItem_ != nullptr && bubbleItem_->parentItem() != layer) bubbleItem_->setParentItem(layer);
}

void TooltipController::place() {
  if (!reveal_.visible() || target_ == nullptr) return;
  if (bubbleItem_ != nullptr && bubbleItem_->width() > 0 && bubbleItem_->height() > 0) {
    measured_ = bubbleItem_->size();
  }
  const QSizeF hostSize = host_ != nullptr ? host_->size() : QSizeF();
  // Without a host the bubble is the control's child, so the frame is taken in the control.
  const QRectF anchor = anchorIn(host_ != nullptr ? static_cast<QQuickItem*>(host_.data()) : target_.data());
  TooltipSurroundings around;
  if (host_ != nullptr) {
    around.controls = otherControls(anchor);
    if (std::isfinite(pointer_.x()) && std::isfinite(pointer_.y())) around.pointer = target_->mapToItem(host_, pointer_);
  }
  const TooltipPlacement placement = placeTooltip(hostSize, anchor, measured_, preferredSide_, around);
  const QPointF position = anchor.topLeft() + placement.offset;
  if (placement == placement_ && position == position_) return;
  placement_ = placement;
  position_ = position;
  emit placementChanged();
}

QRectF TooltipController::anchorIn(QQuickItem* frame) const {
  QRectF anchor = target_->mapRectToItem(frame, QRectF(0, 0, target_->width(), target_->height()));
  if (keepClear_ != nullptr && keepClear_->isVisible() && keepClear_->window() == target_->window()) {
    anchor = anchor.united(keepClear_->mapRectToItem(frame, QRectF(0, 0, keepClear_->width(), keepClear_->height())));
  }
  return anchor;
}

std::vector<QRectF> TooltipController::otherControls(QRectF anchor) const {
  std::vector<QRectF> found;
  const QRectF whole(0, 0, host_->width(), host_->height());
  collectControls(*host_, *host_, *target_, whole, anchor, host_->bubbleLayer(), found);
  // The heading the bubble keeps clear is part of the anchor, not a control beside it.
  if (keepClear_ != nullptr) {
    const QRectF heading = keepClear_->mapRectToItem(host_, QRectF(0, 0, keepClear_->width(), keepClear_->height()));
    std::erase_if(found, [&heading](const QRectF& frame) { return heading.contains(frame); });
  }
  return found;
}

void TooltipController::watchForMoves(bool shown) {
  disconnect(frameConnection_);
  if (!shown || target_ == nullptr || target_->window() == nullptr) return;
  shownAt_ = centreInScene();
  frameConnection_ = connect(target_->window(), &QQuickWindow::afterAnimating, this, &TooltipController::hideIfMoved);
}

void TooltipController::hideIfMoved() {
  if (!reveal_.visible()) return;
  if (target_ == nullptr || centreInScene() != shownAt_) reveal_.remove();
}

// The centre, which a press's scale about it leaves in place: only a move counts.
QPointF TooltipController::centreInScene() const {
  return target_->mapToScene(QPointF(target_->width() / 2, target_->height() / 2));
}

// Without a host the bubble is the control's child, so the control is drawn above its siblings
// while the bubble shows.
void TooltipController::raiseTarget(bool raise) {
  if (target_ == nullptr || raise == raised_) return;
  if (raise) {
    targetZ_ = target_->z();
    target_->setZ(std::max(targetZ_, 1.0));
  } else {
    target_->setZ(targetZ_);
  }
  raised_ = raise;
}

}  // namespace zividadaz::app
