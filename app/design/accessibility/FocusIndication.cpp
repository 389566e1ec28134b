#include "app/design/accessibility/FocusIndication.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "app/design/accessibility/ControlKeys.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/accessibility/PageFocus.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr auto kRingName = "keyboardFocusRing";

bool fromKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A window's own focus moving away and back keeps the ring where it was.
bool fromWindowActivation(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Space, Return or Enter alone: the keys that press a focused control. Keypad Enter carries the
// keypad modifier; any other modifier makes another command.
bool pressKey(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A window of its own that serves another as its dialog (a file chooser, a message box).
bool isDialogWindow(const QWindow& window) {
  return window.transientParent() != nullptr && (window.type() == Qt::Dialog || window.modality() != Qt::NonModal);
}

bool isPopupItem(const QQuickItem& item) { return PageFocus::popupItemOf(&item) == &item; }

// Where the ring is drawn for a control: the popup holding it, over the popup's content, since
// the popups float over the window's content (and its ring); else the window's content.
QQuickItem* ringHost(QQuickItem& control) {
  QQuickItem* popup = PageFocus::popupItemOf(control.parentItem());
  return popup != nullptr ? popup : control.window()->contentItem();
}

// Whether sibling `above` is drawn over sibling `below`: by z, then by order.
bool stackedOver(const QQuickItem& above, const QQuickItem& below) {
  if (above.z() != below.z()) return above.z() > below.z();
  const QList<QQuickItem*> siblings = below.parentItem()->childItems();
  return siblings.indexOf(&above) > siblings.indexOf(&below);
}

// Whether a popup drawn over the ring hides any of its control (a popover opened over a button
// that kept the focus). The window's overlay, a child of its content, holds the popups; every one
// lies over the window's content, and those stacked over a popup over its content.
bool hiddenUnderPopup(const FocusRing& ring) {
  const QQuickItem* target = ring.target();
  const QQuickItem* host = ring.parentItem();
  if (target == nullptr || host == nullptr || target->window() == nullptr) return false;
  const QRectF control = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
  const QQuickItem* own = isPopupItem(*host) ? host : nullptr;
  for (const QQuickItem* layer : target->window()->contentItem()->childItems()) {
    for (const QQuickItem* popup : layer->childItems()) {
      if (popup == own || !isPopupItem(*popup) || !popup->isVisible()) continue;
      if (own != nullptr && (popup->parentItem() != own->parentItem() || !stackedOver(*popup, *own))) continue;
      if (popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height())).intersects(control)) return true;
    }
  }
  return false;
}

// Moves the window's focus off a control that takes Space or Return, to the control's page.
void leaveControl(QQuickWindow& window) {
  QQuickItem* focused = window.activeFocusItem();
  if (ControlKeys::pressesOnKeys(focused)) PageFocus::settle(PageFocus::pageOf(focused));
}

}  // namespace

void FocusIndication::install() {
  assertMainThread("FocusIndication");
  static FocusIndication* indication = nullptr;
  if (indication != nullptr) return;
  indication = new FocusIndication;
  indication->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(indication);
  if (qGuiApp != nullptr) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, indication,
            [](QWindow* window) { indication->noteFocusWindow(window); });
  }
}

FocusRing* FocusIndication::ringOf(const QQuickWindow& window) {
  return window.contentItem()->findChild<FocusRing*>(QLatin1String(kRingName), Qt::FindDirectChildrenOnly);
}

void FocusIndication::leaveUnseenControl(QQuickWindow& window) {
  QQuickItem* focused = window.activeFocusItem();
  const FocusRing* ring = ringOf(window);
  // Shown means drawn where the user sees it, not under a popup. (An inactive window hides its ring
  // too, but the user's keys only reach the active one.)
  if (ring != nullptr && ring->target() == focused && !hiddenUnderPopup(*ring)) return;
  leaveControl(window);
}

bool FocusIndication::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (auto* control = qobject_cast<QQuickItem*>(watched); control != nullptr && control->window() != nullptr) {
        noteFocus(*control, event->type(), static_cast<QFocusEvent*>(event)->reason());
      }
      return false;
    // The shortcut map asks the window before it runs a window's command on the key (the editor's
    // Space plays): the focus has left an unseen control by then.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      if (auto* window = qobject_cast<QQuickWindow*>(watched);
          window != nullptr && pressKey(*static_cast<QKeyEvent*>(event))) {
        leaveUnseenControl(*window);
      }
      return false;
    // A dialog window shown for a window: the focus that comes back to that window goes to its
    // page. It comes back when the dialog hides, or later when the desktop hands it over.
    case QEvent::Show:
    case QEvent::Hide:
      if (auto* dialog = qobject_cast<QWindow*>(watched); dialog != nullptr && isDialogWindow(*dialog)) {
        noteDialogWindow(*dialog, event->type() == QEvent::Show);
      }
      return false;
    // Before the click is delivered: a control the click focuses (a text field, a slider) takes
    // the focus from the page after it.
    case QEvent::MouseButtonPress:
      if (auto* window = qobject_cast<QQuickWindow*>(watched); window != nullptr) leaveControl(*window);
      return false;
    default:
      return false;
  }
}

void FocusIndication::noteFocus(QQuickItem& control, QEvent::Type type, Qt::FocusReason reason) {
  QQuickWindow* window = control.window();
  if (type == QEvent::FocusIn) {
    if (PageFocus::isInDialog(&control)) {
      inDialog_ = window;
    } else if (inDialog_ == window) {
      inDialog_ = nullptr;
      // A sheet that closes hands the focus back to the control that opened it, from inside its
      // own focus change: the page takes it once that is done.
      if (reason == Qt::PopupFocusReason) {
        QTimer::singleShot(0, &control, [&control] {
          if (control.hasActiveFocus() && control.window() != nullptr) leaveControl(*control.window());
        });
      }
    }
  }
  if (fromWindowActivation(reason)) return;
  if (type == QEvent::FocusIn && fromKeyboard(reason)) {
    show(control);
  } else {
    hide(control);
  }
}

void FocusIndication::noteFocusWindow(QWindow* window) {
  if (window == nullptr || window != returnsFromDialog_) return;
  returnsFromDialog_ = nullptr;
  if (auto* shown = qobject_cast<QQuickWindow*>(window)) leaveControl(*shown);
}

void FocusIndication::noteDialogWindow(QWindow& dialog, bool shown) {
  if (shown) {
    returnsFromDialog_ = dialog.transientParent();
  } else if (dialog.transientParent() == returnsFromDialog_ && QGuiApplication::focusWindow() == returnsFromDialog_) {
    noteFocusWindow(returnsFromDialog_);
  }
}

void FocusIndication::show(QQuickItem& control) {
  QQuickItem* content = control.window()->contentItem();
  FocusRing* ring = ringOf(*control.window());
  if (ring == nullptr) {
    // Owned by the window's content wherever it is drawn, so the window finds it again (and a
    // popup that goes takes only its drawing along).
    ring = new FocusRing(content);
    ring->setObjectName(QLatin1String(kRingName));
  }
  if (QQuickItem* host = ringHost(control); host != ring->parentItem()) {
    ring->setTarget(nullptr);
    ring->setParentItem(host);
  }
  ring->setTarget(&control);
}

void FocusIndication::hide(QQuickItem& control) {
  if (FocusRing* ring = ringOf(*control.window()); ring != nullptr && ring->target() == &control) {
    ring->setTarget(nullptr);
  }
}

}  // namespace zividadaz::app
