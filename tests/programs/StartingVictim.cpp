// Starts a take through a capture coordinator whose capture makes an empty screen movie, as the
// X11 capture's movie is until its first fragment reaches the disk, and ends at once (exit code 9)
// as the take's event journal is made: the moment a start killed as its files appear leaves them,
// before it could write the take's note. Arguments: the capture folder and the project folder.
// Exit code 3 when the start completed.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/values/WallClock.h"

namespace {

std::atomic<bool> armed = false;

// Makes an empty movie in the capture folder at the start, as the screen capture makes its file.
class EmptyMovieCapture final : public zividadaz::ScreenStreamCapture {
 public:
  explicit EmptyMovieCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void start(const zividadaz::CaptureOptions&, std::stop_token) override {
    screen_ = folder_ / ("screen-capture-" + zividadaz::Uuid::random().toString() + ".mov");
    std::ofstream created(screen_);
    startedAt_ = zividadaz::currentWallClockSeconds();
  }

  zividadaz::ScreenCaptureResult stop(std::stop_token) override {
    zividadaz::ScreenCaptureResult result;
    result.screenSourceURL = screen_;
    result.startedAt = startedAt_;
    result.endedAt = zividadaz::currentWallClockSeconds();
    return zividadaz::ScreenCaptureResult::make(std::move(result));
  }

 private:
  std::filesystem::path folder_, screen_;
  double startedAt_ = 0;
};

}  // namespace

// Every open of this process's own code passes here; the journal is made by one.
extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  const int fd = real(path, flags, mode);
  if (armed.load() && fd >= 0 && std::filesystem::path(path).filename().string().starts_with("events-")) _exit(9);
  return fd;
}

int main(int argc, char** argv) {
  using namespace zividadaz;
  if (argc != 3) {
    std::fputs("usage: starting-victim CAPTURE-FOLDER PROJECT-FOLDER\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path captureFolder = argv[1];
    CaptureCoordinator coordinator(std::make_unique<EmptyMovieCapture>(captureFolder),
                                   std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
    CaptureOptions options;
    options.target = RecordingTarget::display("main");
    options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1000, 500}, 500.0};
    armed = true;
    coordinator.startRecording(argv[2], options);
    return 3;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
