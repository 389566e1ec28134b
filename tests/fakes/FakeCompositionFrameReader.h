#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/TemporalFrameSampler.h"

namespace zividadaz::testing {

// What fake readers do, shared by all readers one sampler makes (one per thread).
struct FakeFrameScript {
  std::atomic<int> readersMade{0};
  std::atomic<int> decodes{0};
  bool failToOpen = false;
  bool failToDecode = false;
  // The composition time of the frame "decoded" for a request; by default the request itself.
  std::function<double(double)> actualTime = [](double requested) { return requested; };
  // The picture handed out for a frame of that actual time; by default 2×2 pixels left unset.
  std::function<media::VideoFrame(double)> image;
};

// Hands out 2×2 frames without decoding anything, counting what it is asked, or fails as scripted.
class FakeCompositionFrameReader final : public CompositionFrameReading {
 public:
  explicit FakeCompositionFrameReader(std::shared_ptr<FakeFrameScript> script);

  Frame frameAt(double seconds) override;

 private:
  std::shared_ptr<FakeFrameScript> script_;
};

// A reader factory for `TemporalFrameSampler` that makes fakes following `script`.
TemporalFrameSampler::ReaderFactory fakeReaderFactory(std::shared_ptr<FakeFrameScript> script);

}  // namespace zividadaz::testing
