// How long the recorder's floating windows take from the request to their first frame on screen:
// the control strip (`recordingDidStart`) and the area overlay (`selectArea`, its screen grab
// included). Cold rounds make a new controller with a new QML engine and ask at once; "after
// start-up" rounds make a new controller and ask once it has been idle for a while, as the
// application's controllers are (made at start-up, the window asked for later); warm rounds reuse
// one controller, whose engine has made the window before. The screen grab the overlay starts with
// is timed on its own too. Run on the test desktop, two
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

using zividadaz::app::AreaCaptureSelectionController;
using zividadaz::app::CaptureSourceOption;
using zividadaz::app::RecordingWorkspaceController;
using zividadaz::RecordingTarget;
using zividadaz::app::X11Screens;

constexpr int kRounds = 7;
// How long a new controller waits before its first window in the "after start-up" rounds.
constexpr int kStartUpIdleMilliseconds = 1500;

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

// The strip of a recording of `display`, from the start to its first frame; closed again.
double openStrip(RecordingWorkspaceController& workspace, const CaptureSourceOption& display) {
  const double milliseconds = firstFrameMilliseconds([&] {
    workspace.recordingDidStart(display);
    return workspace.controlPanel();
  });
  workspace.recordingWillStop();
  return milliseconds;
}

// The overlay over `display`, from the request to its first frame; cancelled again.
double openOverlay(AreaCaptureSelectionController& area, const CaptureSourceOption& display) {
  const double milliseconds = firstFrameMilliseconds([&] {
    area.selectArea(display, [](auto) {});
    return area.overlayWindow();
  });
  area.overlayWindow()->close();
  QTest::qWait(50);
  return milliseconds;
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
    RecordingWorkspaceController workspace([screens] { return screens; });
    strip.push_back(openStrip(workspace, display));
    AreaCaptureSelectionController area([screens] { return screens; });
    overlay.push_back(openOverlay(area, display));
  }
  std::vector<double> idleStrip;
  std::vector<double> idleOverlay;
  for (int round = 0; round < kRounds; ++round) {
    RecordingWorkspaceController workspace([screens] { return screens; });
    AreaCaptureSelectionController area([screens] { return screens; });
    QTest::qWait(kStartUpIdleMilliseconds);
    idleStrip.push_back(openStrip(workspace, display));
    idleOverlay.push_back(openOverlay(area, display));
  }
  std::vector<double> warmStrip;
  std::vector<double> warmOverlay;
  std::vector<double> grabs;
  RecordingWorkspaceController workspace([screens] { return screens; });
  AreaCaptureSelectionController area([screens] { return screens; });
  for (int round = 0; round < kRounds; ++round) {
    warmStrip.push_back(openStrip(workspace, display));
    warmOverlay.push_back(openOverlay(area, display));
    QElapsedTimer timer;
    timer.start();
    const QImage grab = AreaCaptureSelectionController::defaultGrab(screens.rootFromGlobal(screens.screens().front().frame));
    grabs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  report("control strip, cold", strip);
  report("control strip, idle", idleStrip);
  report("control strip, warm", warmStrip);
  report("area overlay, cold", overlay);
  report("area overlay, idle", idleOverlay);
  report("area overlay, warm", warmOverlay);
  report("screen grab alone", grabs);
  return 0;
}
