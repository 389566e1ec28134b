#include "app/design/layout/ScrollToFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>

#include <algorithm>

#include "app/design/layout/ScrollReveal.h"

namespace zividadaz::app {
namespace {

// The flickables that follow the focus, and the one filter that watches for it.
class FocusWatch : public QObject {
 public:
  static FocusWatch& shared() {
    static FocusWatch* watch = [] {
      auto* created = new FocusWatch;
      created->setParent(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(created);
      return created;
    }();
    return *watch;
  }

  void add(ScrollToFocus* follower) {
    QQuickItem* flickable = follower->flickable();
    if (!followed_.contains(flickable)) {
      connect(flickable, &QObject::destroyed, this, [this, flickable] { followed_.remove(flickable); });
    }
    followed_.insert(flickable, follower);
  }
  void remove(ScrollToFocus* follower, QQuickItem* flickable) {
    followed_.remove(flickable, follower);
    if (!followed_.contains(flickable)) disconnect(flickable, &QObject::destroyed, this, nullptr);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || followed_.isEmpty()) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
      return false;
    }
    auto* control = qobject_cast<QQuickItem*>(watched);
    if (control == nullptr) return false;
    for (QQuickItem* ancestor = control->parentItem(); ancestor != nullptr; ancestor = ancestor->parentItem()) {
      const auto found = followed_.constFind(ancestor);
      if (found != followed_.cend()) ScrollToFocus::reveal(*ancestor, *control, found.value()->footer());
    }
    return false;
  }

 private:
  QMultiHash<QQuickItem*, ScrollToFocus*> followed_;
};

bool isWithin(const QQuickItem& item, const QQuickItem& ancestor) {
  for (const QQuickItem* up = &item; up != nullptr; up = up->parentItem()) {
    if (up == &ancestor) return true;
  }
  return false;
}

// One axis of a Flickable by the names of its properties: the offset, the origin, the content's
// length and the margins before and after it.
struct AxisNames {
  const char* offset;
  const char* origin;
  const char* content;
  const char* marginBefore;
  const char* marginAfter;
};
constexpr AxisNames kVertical{"contentY", "originY", "contentHeight", "topMargin", "bottomMargin"};
constexpr AxisNames kHorizontal{"contentX", "originX", "contentWidth", "leftMargin", "rightMargin"};

ScrollAxis axisOf(const QQuickItem& flickable, const AxisNames& names, double viewLength) {
  const double minOffset = flickable.property(names.origin).toDouble() - flickable.property(names.marginBefore).toDouble();
  const double contentLength = flickable.property(names.content).toDouble() +
                               flickable.property(names.marginBefore).toDouble() +
                               flickable.property(names.marginAfter).toDouble();
  return {flickable.property(names.offset).toDouble(), viewLength, minOffset,
          minOffset + std::max(0.0, contentLength - viewLength)};
}

}  // namespace

ScrollToFocus::ScrollToFocus(QObject* parent) : QObject(parent) {}

ScrollToFocus::~ScrollToFocus() {
  if (flickable_) FocusWatch::shared().remove(this, flickable_);
}

void ScrollToFocus::setFlickable(QQuickItem* flickable) {
  if (flickable_ == flickable) return;
  if (flickable_) FocusWatch::shared().remove(this, flickable_);
  flickable_ = flickable;
  if (flickable_) FocusWatch::shared().add(this);
  emit flickableChanged();
}

void ScrollToFocus::setFooter(QQuickItem* footer) {
  if (footer_ == footer) return;
  footer_ = footer;
  emit footerChanged();
}

void ScrollToFocus::bringIntoView(QQuickItem* item) {
  // After the bindings that show the item have run (its text's signal may come before its
  // visibility follows), and before the next frame.
  QMetaObject::invokeMethod(
      this,
      [this, shown = QPointer<QQuickItem>(item)] {
        QQuickItem* flickable = flickable_;
        if (shown == nullptr || flickable == nullptr || !isWithin(*shown, *flickable)) return;
        // A message just shown is placed by its columns on the next frame: they are laid out now,
        // the innermost first, so the content's height and the item's place are the new ones.
        for (QQuickItem* up = shown; up != nullptr && up != flickable; up = up->parentItem()) up->ensurePolished();
        reveal(*flickable, *shown, footer_);
      },
      Qt::QueuedConnection);
}

void ScrollToFocus::reveal(QQuickItem& flickable, const QQuickItem& control, const QQuickItem* footer) {
  double viewHeight = flickable.height();
  if (footer != nullptr && footer->isVisible()) {
    if (isWithin(control, *footer)) return;
    // Where the footer stands now, a transform (its lift) included.
    const double footerTop = footer->mapToItem(&flickable, QPointF(0, 0)).y();
    if (footerTop > 0 && footerTop < viewHeight) viewHeight = footerTop;
  }
  const QRectF frame = control.mapRectToItem(&flickable, QRectF(0, 0, control.width(), control.height()));
  ScrollAxis vertical = axisOf(flickable, kVertical, flickable.height());
  vertical.viewLength = viewHeight;
  const double y = offsetRevealing(vertical, frame.top(), frame.bottom(), kMargin);
  if (y != vertical.offset) flickable.setProperty(kVertical.offset, y);
  const ScrollAxis horizontal = axisOf(flickable, kHorizontal, flickable.width());
  const double x = offsetRevealing(horizontal, frame.left(), frame.right(), kMargin);
  if (x != horizontal.offset) flickable.setProperty(kHorizontal.offset, x);
}

}  // namespace zividadaz::app
