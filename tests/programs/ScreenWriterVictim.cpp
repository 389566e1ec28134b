// Records a synthetic screen at 60 frames a second into the movie named by its one argument until
// it is killed; the crash-safety test kills it and reads what is left. Prints "recording" once the
// first picture is in.

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "engine/capture/writer/StreamAssetWriterSink.h"
#include "tests/support/CaptureSamples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: screen-writer-victim MOVIE\n", stderr);
    return 2;
  }
  try {
    zividadaz::StreamAssetWriterSink sink(argv[1], 320, 180, true);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0;; ++frame) {
      // Paced by absolute deadlines, as a grabber is.
      std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000LL / 60));
      const double seconds = frame / 60.0;
      sink.appendVideo(zividadaz::testing::screenSample(320, 180, seconds, static_cast<unsigned char>(frame)));
      sink.appendAudio(zividadaz::testing::audioBlock(seconds, 800));
      if (frame == 0) {
        std::puts("recording");
        std::fflush(stdout);
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
