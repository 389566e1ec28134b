// How long the recorder's floating windows take from the request to their first frame on screen:
// the control strip (`recordingDidStart`) and the area overlay (`selectArea`, its screen grab
// included). Each round makes a new controller with a new QML engine, so every round is a cold
// start. Run on the test desktop, two cores:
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

using zividadaz::CaptureSourceOption;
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
  std::printf("%-14s first frame ms: min %.1f  median %.1f  max %.1f  (%d cold rounds)\n", name, times.front(),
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
  report("control strip", strip);
  report("area overlay", overlay);
  return 0;
}
