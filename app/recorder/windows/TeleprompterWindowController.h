#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <optional>
#include <string>

#include "app/recorder/windows/RecorderQmlEngine.h"
#include "app/recorder/windows/TeleprompterControlling.h"
#include "app/recorder/x11/X11Screens.h"

namespace zividadaz::app {

// The speaker-notes panel "Teleprompter": 420 x 520 points, first shown at global (120, 120) near
// the bottom-left corner of the primary display, above other windows, on every desktop, never
// taking the focus. Made on the first `present` and kept for the controller's life: closing it
// only hides it, and it comes back where the user left it. Main thread only.
class TeleprompterWindowController final : public TeleprompterControlling {
 public:
  using ScreensSource = std::function<X11Screens()>;

  static constexpr double kInitialX = 120;
  static constexpr double kInitialY = 120;
  static constexpr double kWidth = 420;
  static constexpr double kHeight = 520;

  explicit TeleprompterWindowController(ScreensSource screens = X11Screens::queryOrEmpty,
                                        QQmlEngine* engine = nullptr);
  ~TeleprompterWindowController() override;
  TeleprompterWindowController(const TeleprompterWindowController&) = delete;
  TeleprompterWindowController& operator=(const TeleprompterWindowController&) = delete;

  void present(const std::string& notes) override;
  void update(const std::string& notes) override;
  void dismiss() override;

  // Moves a panel that `captured` (global points, none outside a recording) would record to where it
  // is not recorded, when there is room; a panel made later starts clear of it too.
  void keepOutOf(const std::optional<Rect2D>& captured);
  // The frame of our other floating window (the control strip while it is shown, global points;
  // none once it is gone), which the panel must never cover: a panel over it moves off it, and a
  // panel made or shown again later starts off it. A panel the user moves stays where it is put.
  void keepClearOf(const std::optional<Rect2D>& window);

  // The shown panel's frame with what the window manager draws around it, in global points; none
  // while it is hidden or not made.
  std::optional<Rect2D> shownFrame() const;

  // The panel once made.
  QQuickWindow* panel() const { return panel_; }

 private:
  QQuickWindow* makePanel(const std::string& notes);
  // Moves the panel where `captured_` and `clearOf_` want it, when they want it elsewhere.
  void reposition(QQuickWindow& window);

  ScreensSource screens_;
  RecorderQmlEngine engine_;
  QPointer<QQuickWindow> panel_;
  std::optional<Rect2D> captured_;
  std::optional<Rect2D> clearOf_;
};

}  // namespace zividadaz::app
