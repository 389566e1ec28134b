// Records the test desktop's main display through a capture coordinator, with the pointer moving
// every 10 ms and a click every second forwarded as the live monitors would, until it is killed;
// the salvage test kills it and has the next coordinator save what is left. Arguments: the
// capture folder and the project folder. Prints "recording" once the recording runs.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/support/values/WallClock.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/support/ScreenOnlyCapture.h"

int main(int argc, char** argv) {
  using namespace zividadaz;
  if (argc != 3) {
    std::fputs("usage: recording-victim CAPTURE-FOLDER PROJECT-FOLDER\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path captureFolder = argv[1];
    const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
    const double width = display.screen->width_in_pixels;
    const double height = display.screen->height_in_pixels;

    CaptureCoordinator coordinator(testing::screenOnlyCapture(captureFolder), std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
    CaptureOptions options;
    options.target = RecordingTarget::display("main");
    options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, width, height}, height};
    coordinator.startRecording(argv[2], options);
    std::puts("recording");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    for (int tick = 1;; ++tick) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * tick));
      const double angle = tick * 0.01;
      const double x = width * (0.5 + 0.4 * std::cos(angle));
      const double y = height * (0.5 + 0.4 * std::sin(angle));
      coordinator.recordMouseMove(currentWallClockSeconds(), x, y);
      if (tick % 100 == 0) coordinator.recordMouseClick(currentWallClockSeconds(), x, y, 0);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
