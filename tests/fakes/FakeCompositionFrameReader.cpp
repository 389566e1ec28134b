#include "tests/fakes/FakeCompositionFrameReader.h"

#include <stdexcept>
#include <utility>

namespace zividadaz::testing {

FakeCompositionFrameReader::FakeCompositionFrameReader(std::shared_ptr<FakeFrameScript> script)
    : script_(std::move(script)) {
  if (script_->failToOpen) throw std::runtime_error("cannot open the movie");
  ++script_->readersMade;
}

CompositionFrameReading::Frame FakeCompositionFrameReader::frameAt(double seconds) {
  if (script_->failToDecode) throw std::runtime_error("damaged frame");
  ++script_->decodes;
  const double actual = script_->actualTime(seconds);
  return {script_->image ? script_->image(actual) : media::VideoFrame::allocate(2, 2), actual};
}

TemporalFrameSampler::ReaderFactory fakeReaderFactory(std::shared_ptr<FakeFrameScript> script) {
  return [script = std::move(script)]() -> std::unique_ptr<CompositionFrameReading> {
    return std::make_unique<FakeCompositionFrameReader>(script);
  };
}

}  // namespace zividadaz::testing
