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

  // The panel once made.
  QQuickWindow* panel() const { return panel_; }

 private:
  QQuickWindow* makePanel(const std::string& notes);

  ScreensSource screens_;
  RecorderQmlEngine engine_;
  QPointer<QQuickWindow> panel_;
  std::optional<Rect2D> captured_;
};

}  // namespace zividadaz::app
