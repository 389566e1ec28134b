// Records a take whose files are copies of two given media files, through a capture coordinator
// with a capture folder, and stops it: the process ends at once (exit code 9) after the given
// number of renames of the package writing, as a crash there would end it. Arguments: the capture
// folder, the project folder, the screen movie, the microphone file and the number of renames
// allowed. Exit code 3 when the stop completed before that many renames.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/values/WallClock.h"

namespace {

std::atomic<bool> armed = false;
std::atomic<int> renamesLeft = 0;

// Copies the given files into the capture folder at the start, as a capture makes its files there.
class CopyingCapture final : public zividadaz::ScreenStreamCapture {
 public:
  CopyingCapture(std::filesystem::path folder, std::filesystem::path screen, std::filesystem::path microphone)
      : folder_(std::move(folder)), screenSource_(std::move(screen)), microphoneSource_(std::move(microphone)) {}

  void start(const zividadaz::CaptureOptions&, std::stop_token) override {
    const std::string id = zividadaz::Uuid::random().toString();
    screen_ = folder_ / ("screen-capture-" + id + ".mov");
    microphone_ = folder_ / ("mic-capture-" + id + ".m4a");
    std::filesystem::copy_file(screenSource_, screen_);
    std::filesystem::copy_file(microphoneSource_, microphone_);
    startedAt_ = zividadaz::currentWallClockSeconds();
  }

  zividadaz::ScreenCaptureResult stop(std::stop_token) override {
    zividadaz::ScreenCaptureResult result;
    result.screenSourceURL = screen_;
    result.optionalAudio[zividadaz::AudioTrackDescriptor::Kind::microphone] = microphone_;
    result.startedAt = startedAt_;
    result.endedAt = zividadaz::currentWallClockSeconds();
    return zividadaz::ScreenCaptureResult::make(std::move(result));
  }

 private:
  std::filesystem::path folder_, screenSource_, microphoneSource_, screen_, microphone_;
  double startedAt_ = 0;
};

}  // namespace

// Every rename of this process passes here: the package writing moves its media and writes its
// documents with one each.
extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (armed.load() && renamesLeft.load() == 0) _exit(9);
  const int result = real(from, to);
  if (armed.load() && renamesLeft.fetch_sub(1) == 1) _exit(9);
  return result;
}

int main(int argc, char** argv) {
  using namespace zividadaz;
  if (argc != 6) {
    std::fputs("usage: package-writing-victim CAPTURE-FOLDER PROJECT-FOLDER SCREEN MICROPHONE RENAMES\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path captureFolder = argv[1];
    CaptureCoordinator coordinator(std::make_unique<CopyingCapture>(captureFolder, argv[3], argv[4]),
                                   std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
    CaptureOptions options;
    options.target = RecordingTarget::display("main");
    options.audio.includeMicrophone = true;
    options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1000, 500}, 500.0};
    coordinator.startRecording(argv[2], options);
    for (int i = 0; i < 10; ++i) {
      coordinator.recordMouseMove(currentWallClockSeconds(), 100 + 10 * i, 200);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    renamesLeft = std::atoi(argv[5]);
    armed = true;
    coordinator.stopRecording(initialRecordingEdits());
    return 3;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
