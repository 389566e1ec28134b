#include "app/recorder/windows/TeleprompterWindowController.h"

#include <QString>
#include <QVariantMap>

#include <cmath>
#include <span>
#include <utility>

#include "app/recorder/windows/UncapturedPlacement.h"
#include "app/recorder/windows/WholePixelRect.h"
#include "app/recorder/x11/X11WindowHints.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kTeleprompterOwner = "TeleprompterWindowController";

QString notesText(const std::string& notes) { return QString::fromStdString(notes); }


// The panel's first place on a screen: near its bottom-left corner.
Rect2D initialFrameOn(const Rect2D& screenFrame) {
  return Rect2D{screenFrame.x + TeleprompterWindowController::kInitialX,
                screenFrame.y + TeleprompterWindowController::kInitialY, TeleprompterWindowController::kWidth,
                TeleprompterWindowController::kHeight};
}

// What the panel keeps off: the one other window, when there is one.
std::span<const Rect2D> ours(const std::optional<Rect2D>& window) {
  return window ? std::span<const Rect2D>(&*window, 1) : std::span<const Rect2D>();
}

}  // namespace

TeleprompterWindowController::TeleprompterWindowController(ScreensSource screens, QQmlEngine* engine)
    : screens_(std::move(screens)), engine_(engine) {
  assertMainThread(kTeleprompterOwner);
}

TeleprompterWindowController::~TeleprompterWindowController() { delete panel_; }

void TeleprompterWindowController::present(const std::string& notes) {
  assertMainThread(kTeleprompterOwner);
  QQuickWindow* window = panel_ != nullptr ? panel_.data() : makePanel(notes);
  if (window == nullptr) return;
  // A hidden panel comes back where it was, unless the strip has come there since.
  if (!window->isVisible()) reposition(*window);
  window->setProperty("notes", notesText(notes));
  // Shown without activation: the window does not accept the focus.
  window->show();
  window->raise();
}

void TeleprompterWindowController::update(const std::string& notes) {
  assertMainThread(kTeleprompterOwner);
  if (QQuickWindow* window = panel_) window->setProperty("notes", notesText(notes));
}

void TeleprompterWindowController::dismiss() {
  assertMainThread(kTeleprompterOwner);
  if (QQuickWindow* window = panel_) window->hide();
}

void TeleprompterWindowController::keepOutOf(const std::optional<Rect2D>& captured) {
  assertMainThread(kTeleprompterOwner);
  captured_ = captured;
  if (QQuickWindow* window = panel_) reposition(*window);
}

void TeleprompterWindowController::keepClearOf(const std::optional<Rect2D>& window) {
  assertMainThread(kTeleprompterOwner);
  clearOf_ = window;
  if (QQuickWindow* panel = panel_) reposition(*panel);
}

std::optional<Rect2D> TeleprompterWindowController::shownFrame() const {
  QQuickWindow* window = panel_;
  if (window == nullptr || !window->isVisible()) return std::nullopt;
  const X11Screens screens = screens_();
  if (screens.screens().empty()) return std::nullopt;
  const FrameExtents frame = frameExtents(*window).value_or(FrameExtents::assumed());
  return frame.around(screens.globalFromRoot(rectOf(window->geometry())));
}

void TeleprompterWindowController::reposition(QQuickWindow& window) {
  if (!captured_ && !clearOf_) return;
  const X11Screens screens = screens_();
  if (screens.screens().empty()) return;
  const Rect2D current = screens.globalFromRoot(rectOf(window.geometry()));
  const Rect2D placed = placeFrameOutsideCapture(
      current, frameExtents(window).value_or(FrameExtents::assumed()), captured_, screens,
      [](const X11Screen& screen) { return initialFrameOn(screen.frame); }, ours(clearOf_));
  if (!(placed == current)) window.setGeometry(wholePixelRect(screens.rootFromGlobal(placed)));
}

QQuickWindow* TeleprompterWindowController::makePanel(const std::string& notes) {
  QQuickWindow* window =
      engine_.makeWindow("TeleprompterPanel.qml", QVariantMap{{QStringLiteral("notes"), notesText(notes)}},
                         "teleprompter panel");
  if (window == nullptr) return nullptr;
  const X11Screens screens = screens_();
  if (!screens.screens().empty()) {
    // Not mapped yet: the manager has drawn no frame, so one is assumed.
    const Rect2D frame = placeFrameOutsideCapture(
        Rect2D{kInitialX, kInitialY, kWidth, kHeight}, FrameExtents::assumed(), captured_, screens,
        [](const X11Screen& screen) { return initialFrameOn(screen.frame); }, ours(clearOf_));
    window->setGeometry(wholePixelRect(screens.rootFromGlobal(frame)));
  } else {
    window->resize(static_cast<int>(kWidth), static_cast<int>(kHeight));
  }
  markStickyUtilityWindow(*window);
  panel_ = window;
  return window;
}

}  // namespace zividadaz::app
