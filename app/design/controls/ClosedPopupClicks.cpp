#include "app/design/controls/ClosedPopupClicks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

#include "app/design/accessibility/PageFocus.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

// Whether a popup (the object behind a popup item) is open: shown and not on its way out.
bool isOpen(const QObject* popup) { return popup != nullptr && popup->property("opened").toBool(); }

// Calls `found` with each open popup of the window. The window's overlay, a child of its
// content, holds the items the popups draw themselves in; each item's object parent is its popup.
template <class Found>
void forEachOpenPopup(const QQuickWindow& window, Found found) {
  for (const QQuickItem* layer : window.contentItem()->childItems()) {
    for (QQuickItem* item : layer->childItems()) {
      if (PageFocus::popupItemOf(item) == item && item->isVisible() && isOpen(item->parent())) found(item->parent());
    }
  }
}

}  // namespace

void ClosedPopupClicks::install() {
  assertMainThread("ClosedPopupClicks");
  static ClosedPopupClicks* clicks = nullptr;
  if (clicks != nullptr) return;
  clicks = new ClosedPopupClicks;
  clicks->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(clicks);
}

bool ClosedPopupClicks::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease) {
    return false;
  }
  // The widget a widget window hands the event on to is no window: its window has seen it.
  auto* window = qobject_cast<QWindow*>(watched);
  if (window == nullptr) return false;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  if (type == QEvent::MouseButtonPress) {
    // A press ends any drop whose release went elsewhere.
    dropping_ = Qt::NoButton;
    if (followsClosingClick(*window, mouse)) {
      dropping_ = mouse.button();
      // The next press starts afresh: a third quick click is the user's own.
      forgetPress();
      return true;
    }
    notePress(*window, mouse);
    return false;
  }
  if (dropping_ == Qt::NoButton || mouse.button() != dropping_) return false;
  if (type == QEvent::MouseButtonRelease) dropping_ = Qt::NoButton;
  return true;
}

bool ClosedPopupClicks::followsClosingClick(const QWindow& window, const QMouseEvent& press) const {
  if (!pressed_ || press.button() != button_) return false;
  // Qt's own measure of a double click: the time between the presses and how far apart they are.
  const QStyleHints* hints = QGuiApplication::styleHints();
  if (press.timestamp() < timestamp_ ||
      press.timestamp() - timestamp_ >= static_cast<quint64>(hints->mouseDoubleClickInterval())) {
    return false;
  }
  const QPointF moved = press.globalPosition() - position_;
  const double distance = hints->mouseDoubleClickDistance();
  if (std::abs(moved.x()) > distance || std::abs(moved.y()) > distance) return false;
  if (window_ != &window) return window_ == nullptr || !window_->isVisible();
  return std::any_of(openPopups_.begin(), openPopups_.end(),
                     [](const QPointer<QObject>& popup) { return !isOpen(popup.data()); });
}

void ClosedPopupClicks::notePress(QWindow& window, const QMouseEvent& press) {
  pressed_ = true;
  window_ = &window;
  position_ = press.globalPosition();
  timestamp_ = press.timestamp();
  button_ = press.button();
  // Kept, with its room, from one press to the next.
  openPopups_.clear();
  if (const auto* quick = qobject_cast<const QQuickWindow*>(&window)) {
    forEachOpenPopup(*quick, [this](QObject* popup) { openPopups_.emplace_back(popup); });
  }
}

void ClosedPopupClicks::forgetPress() {
  pressed_ = false;
  window_ = nullptr;
  openPopups_.clear();
}

}  // namespace zividadaz::app
