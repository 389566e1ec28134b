// How long the recorder's floating windows take from the request to their first frame on screen:
// the control strip (`recordingDidStart`) and the area overlay (`selectArea`, its screen grab
// included). Cold rounds make a new controller with a new QML engine (the first window after
// start-up); warm rounds reuse one controller, whose engine has the window's QML compiled already.
// The screen grab the overlay starts with is timed on its own too. Run on the test desktop, two
// cores:
//   scripts/with-test-desktop.sh env QT_QPA_PLATFORM=xcb taskset -c 0,1 build/bench/zividadaz-recorder-windows-bench
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/recorder/AreaCaptureSelectionController.h"
#include "app/recorder/RecordingWorkspaceController.h"

namespace {

using zividadaz::app::CaptureSourceOption;
using zividadaz::RecordingTarget;
using zividadaz::app::X11Screens;

constexpr int kRounds = 7;

// Milliseconds from `open` until the window it returns has swapped its first frame.
double firstFrameMilliseconds(const std::function<QQuickWindow*()>& open) {
  QElapsedTimer timer;
  timer.start();
  QQuickWindow* window = open();
  if (window == nullptr) return -1;
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; });
  if (!QTest::qWaitFor([&swapped] { return swapped; }, 5000)) return -1;
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void report(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-22s ms: min %.1f  median %.1f  max %.1f  (%d rounds)\n", name, times.front(),
              times[times.size() / 2], times.back(), static_cast<int>(times.size()));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const X11Screens screens = X11Screens::query();
  if (screens.screens().empty()) {
    std::fprintf(stderr, "no X11 screens\n");
    return 1;
  }
  const std::string displayID = screens.screens().front().displayID;
  const CaptureSourceOption display{"display:" + displayID, CaptureSourceOption::Kind::display,
                                    "Display " + displayID, "", RecordingTarget::display(displayID),
                                    screens.screens().front().frame, std::nullopt, std::nullopt};

  std::vector<double> strip;
  std::vector<double> overlay;
  for (int round = 0; round < kRounds; ++round) {
    zividadaz::app::RecordingWorkspaceController workspace([screens] { return screens; });
    strip.push_back(firstFrameMilliseconds([&] {
      workspace.recordingDidStart(display);
      return workspace.controlPanel();
    }));
    workspace.recordingWillStop();

    zividadaz::app::AreaCaptureSelectionController area([screens] { return screens; });
    overlay.push_back(firstFrameMilliseconds([&] {
      area.selectArea(display, [](auto) {});
      return area.overlayWindow();
    }));
    area.overlayWindow()->close();
    QTest::qWait(50);
  }
  std::vector<double> warmStrip;
  std::vector<double> warmOverlay;
  std::vector<double> grabs;
  zividadaz::app::RecordingWorkspaceController workspace([screens] { return screens; });
  zividadaz::app::AreaCaptureSelectionController area([screens] { return screens; });
  for (int round = 0; round < kRounds; ++round) {
    warmStrip.push_back(firstFrameMilliseconds([&] {
      workspace.recordingDidStart(display);
      return workspace.controlPanel();
    }));
    workspace.recordingWillStop();
    warmOverlay.push_back(firstFrameMilliseconds([&] {
      area.selectArea(display, [](auto) {});
      return area.overlayWindow();
    }));
    area.overlayWindow()->close();
    QTest::qWait(50);
    QElapsedTimer timer;
    timer.start();
    const QImage grab = zividadaz::app::AreaCaptureSelectionController::defaultGrab(
        screens.rootFromGlobal(screens.screens().front().frame));
    grabs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  report("control strip, cold", strip);
  report("control strip, warm", warmStrip);
  report("area overlay, cold", overlay);
  report("area overlay, warm", warmOverlay);
  report("screen grab alone", grabs);
  return 0;
}
