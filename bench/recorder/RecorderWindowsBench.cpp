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
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/BenchDisplay.h"
#include "app/recorder/windows/AreaCaptureSelectionController.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/x11/X11ScreenGrabber.h"

namespace {

using zividadaz::app::AreaCaptureSelectionController;
using zividadaz::app::CaptureSourceOption;
using zividadaz::app::RecordingWorkspaceController;
using zividadaz::RecordingTarget;
using zividadaz::app::X11Screens;

constexpr int kRounds = 7;
// How long a new controller waits before its first window in the "after start-up" rounds.
constexpr int kStartUpIdleMilliseconds = 1500;

// When each step of one window's first frame happened, in milliseconds from the request: the
// screen grab done (overlay only), the request returned (window made and shown), the window
// exposed, the scene synchronised (textures uploaded), rendered and swapped.
struct FirstFrame {
  double grabbed = -1;
  double returned = -1;
  double exposed = -1;
  double synchronized = -1;
  double rendered = -1;
  double swapped = -1;
};

// The steps' clock: milliseconds since the request, stamped from any thread.
class StepClock {
 public:
  StepClock() { timer_.start(); }
  double now() const { return static_cast<double>(timer_.nsecsElapsed()) / 1e6; }
  // Stamps `step` once, the first time it happens.
  void stamp(std::atomic<double>& step) const {
    double unset = -1;
    step.compare_exchange_strong(unset, now());
  }

 private:
  QElapsedTimer timer_;
};

// Notes the window's first expose event.
class ExposeWatch final : public QObject {
 public:
  ExposeWatch(const StepClock& clock, std::atomic<double>& exposed) : clock_(clock), exposed_(exposed) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) clock_.stamp(exposed_);
    return false;
  }

 private:
  const StepClock& clock_;
  std::atomic<double>& exposed_;
};

// The grab the overlay's controller runs, stamped when done.
std::atomic<double> grabDone{-1};
const StepClock* grabClock = nullptr;
AreaCaptureSelectionController::ScreenGrabber stampedGrab() {
  auto grabber = std::make_shared<zividadaz::app::X11ScreenGrabber>();
  return [grabber](const zividadaz::Rect2D& rootRect, double brightness) {
    QImage image = grabber->grab(rootRect, brightness);
    if (grabClock != nullptr) grabClock->stamp(grabDone);
    return image;
  };
}

// The steps from `open` until the window it returns has swapped its first frame.
FirstFrame firstFrame(const std::function<QQuickWindow*()>& open) {
  const StepClock clock;
  grabDone = -1;
  grabClock = &clock;
  std::atomic<double> exposed{-1};
  std::atomic<double> synchronized{-1};
  std::atomic<double> rendered{-1};
  std::atomic<double> swapped{-1};
  QQuickWindow* window = open();
  FirstFrame steps;
  steps.returned = clock.now();
  grabClock = nullptr;
  if (window == nullptr) return steps;
  ExposeWatch watch(clock, exposed);
  window->installEventFilter(&watch);
  const auto stampOn = [&clock](std::atomic<double>& step) { return [&clock, &step] { clock.stamp(step); }; };
  const QMetaObject::Connection connections[] = {
      QObject::connect(window, &QQuickWindow::afterSynchronizing, window, stampOn(synchronized), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::afterRendering, window, stampOn(rendered), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::frameSwapped, window, stampOn(swapped), Qt::DirectConnection)};
  (void)QTest::qWaitFor([&swapped] { return swapped >= 0; }, 5000);
  for (const QMetaObject::Connection& connection : connections) QObject::disconnect(connection);
  window->removeEventFilter(&watch);
  steps.grabbed = grabDone;
  // A window exposed before the request returned (made visible inside it) has its expose
  // before the watch: it counts as exposed on return.
  steps.exposed = exposed >= 0 ? exposed.load() : (synchronized >= 0 ? steps.returned : -1);
  steps.synchronized = synchronized;
  steps.rendered = rendered;
  steps.swapped = swapped;
  return steps;
}

// The strip of a recording of `display`, from the start to its first frame; closed again.
FirstFrame openStrip(RecordingWorkspaceController& workspace, const CaptureSourceOption& display) {
  const FirstFrame steps = firstFrame([&] {
    workspace.recordingDidStart(display);
    return workspace.controlPanel();
  });
  workspace.recordingWillStop();
  return steps;
}

// The overlay over `display`, from the request to its first frame; cancelled again.
FirstFrame openOverlay(AreaCaptureSelectionController& area, const CaptureSourceOption& display) {
  const FirstFrame steps = firstFrame([&] {
    area.selectArea(display, [](auto) {});
    return area.overlayWindow();
  });
  area.overlayWindow()->close();
  QTest::qWait(50);
  return steps;
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The first frame's min, median and max, and each step's median.
void report(const char* name, const std::vector<FirstFrame>& rounds) {
  std::vector<double> swapped;
  for (const FirstFrame& round : rounds) swapped.push_back(round.swapped);
  std::sort(swapped.begin(), swapped.end());
  const auto step = [&rounds](double FirstFrame::*field) {
    std::vector<double> times;
    for (const FirstFrame& round : rounds) times.push_back(round.*field);
    return median(times);
  };
  std::printf("%-22s ms: min %.1f  median %.1f  max %.1f  (%d rounds)\n", name, swapped.front(), median(swapped),
              swapped.back(), static_cast<int>(swapped.size()));
  std::printf("%-22s    median steps: grabbed %.1f  returned %.1f  exposed %.1f  synchronised %.1f  rendered %.1f\n",
              "", step(&FirstFrame::grabbed), step(&FirstFrame::returned), step(&FirstFrame::exposed),
              step(&FirstFrame::synchronized), step(&FirstFrame::rendered));
}

void reportTimes(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-22s ms: min %.1f  median %.1f  max %.1f  (%d rounds)\n", name, times.front(),
              times[times.size() / 2], times.back(), static_cast<int>(times.size()));
}

}  // namespace

int main(int argc, char** argv) {
  zividadaz::bench::BenchArguments("zividadaz-recorder-windows-bench",
                                   "The control strip's and the area overlay's first frames on $DISPLAY.", {})
      .parse(argc, argv);
  // Qt aborts without a display: this says so and ends first.
  (void)zividadaz::bench::connectToBenchDisplay("zividadaz-recorder-windows-bench");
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

  std::vector<FirstFrame> strip;
  std::vector<FirstFrame> overlay;
  for (int round = 0; round < kRounds; ++round) {
    RecordingWorkspaceController workspace([screens] { return screens; });
    strip.push_back(openStrip(workspace, display));
    AreaCaptureSelectionController area([screens] { return screens; }, stampedGrab());
    overlay.push_back(openOverlay(area, display));
  }
  std::vector<FirstFrame> idleStrip;
  std::vector<FirstFrame> idleOverlay;
  for (int round = 0; round < kRounds; ++round) {
    RecordingWorkspaceController workspace([screens] { return screens; });
    AreaCaptureSelectionController area([screens] { return screens; }, stampedGrab());
    QTest::qWait(kStartUpIdleMilliseconds);
    idleStrip.push_back(openStrip(workspace, display));
    idleOverlay.push_back(openOverlay(area, display));
  }
  std::vector<FirstFrame> warmStrip;
  std::vector<FirstFrame> warmOverlay;
  RecordingWorkspaceController workspace([screens] { return screens; });
  AreaCaptureSelectionController area([screens] { return screens; }, stampedGrab());
  for (int round = 0; round < kRounds; ++round) {
    warmStrip.push_back(openStrip(workspace, display));
    warmOverlay.push_back(openOverlay(area, display));
  }
  // The display grabbed dimmed by a new grabber each time (its connection and segment made
  // first) and by one kept grabber.
  const zividadaz::Rect2D rootFrame = screens.rootFromGlobal(screens.screens().front().frame);
  const double brightness = AreaCaptureSelectionController::kDimmedBrightness;
  std::vector<double> firstGrabs;
  std::vector<double> keptGrabs;
  zividadaz::app::X11ScreenGrabber kept;
  (void)kept.grab(rootFrame, brightness);
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    (void)zividadaz::app::X11ScreenGrabber().grab(rootFrame, brightness);
    firstGrabs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    (void)kept.grab(rootFrame, brightness);
    keptGrabs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  report("control strip, cold", strip);
  report("control strip, idle", idleStrip);
  report("control strip, warm", warmStrip);
  report("area overlay, cold", overlay);
  report("area overlay, idle", idleOverlay);
  report("area overlay, warm", warmOverlay);
  reportTimes("screen grab, new", firstGrabs);
  reportTimes("screen grab, kept", keptGrabs);
  return 0;
}
