// Per-frame cost of the overlays laid over a 1080p export frame on one core: the watermark (set
// once, blended per frame), three active annotations, and the key-press panel, which is drawn
// anew each frame from a warm thread scratch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/media/VideoFrame.h"
#include "engine/render/overlays/AnnotationOverlay.h"
#include "engine/render/overlays/TypingChipOverlay.h"
#include "engine/render/overlays/WatermarkOverlay.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace overlay_bench {

FrameLayout layout1080p() {
  return FrameLayout::make({1920, 1080}, CropRegion::fullFrame(), FramingStyle{}, 1920, 1080);
}

graphics::BgraView viewOf(media::VideoFrame& frame) { return {frame.data(), frame.width(), frame.height(), frame.stride()}; }

void BM_WatermarkOverlay1080p(benchmark::State& state) {
  WatermarkStyle style = WatermarkStyle::defaultStyle();
  style.enabled = true;
  const WatermarkOverlay overlay(style, layout1080p(), {});
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  for (auto _ : state) {
    overlay.draw(viewOf(frame));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WatermarkOverlay1080p);

void BM_AnnotationOverlay1080p(benchmark::State& state) {
  std::vector<AnnotationRegion> regions(3);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    AnnotationRegion& r = regions[i];
    r.id = Uuid::random();
    r.endTime = 10;
    r.position = {0.1 + 0.25 * static_cast<double>(i), 0.2};
    r.size = {0.2, 0.15};
    r.style.shadowOpacity = 0.5;
    r.type = i == 0 ? AnnotationType::text : AnnotationType::figure;
    r.content = "Click the export button";
  }
  const AnnotationOverlay overlay(regions, CropRegion::fullFrame(), FramingStyle{}, layout1080p(), {});
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  for (auto _ : state) {
    overlay.draw(viewOf(frame), 5);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnnotationOverlay1080p);

// What an edit of one annotation costs the preview beside a picture annotation (a 3000 x 3000
// PNG in a panel of a quarter of the frame): the overlay made anew after a text annotation's words
// changed, from the overlay before it.
void BM_AnnotationOverlayEditBesideAPicture(benchmark::State& state) {
  const testing::TemporaryFolder folder;
  testing::writeBytes(folder / "picture.png", testing::solidColourPng(3000, 3000, 0.2, 0.4, 0.6));
  std::vector<AnnotationRegion> regions(2);
  regions[0].id = Uuid::random();
  regions[0].endTime = 10;
  regions[0].type = AnnotationType::image;
  regions[0].imagePath = "picture.png";
  regions[0].position = {0.5, 0.4};
  regions[0].size = {0.45, 0.45};
  regions[1].id = Uuid::random();
  regions[1].endTime = 10;
  regions[1].content = "Click the export button";
  regions[1].position = {0.1, 0.2};
  regions[1].size = {0.2, 0.15};
  auto overlay = std::make_shared<const AnnotationOverlay>(regions, CropRegion::fullFrame(), FramingStyle{},
                                                           layout1080p(), folder.path());
  for (auto _ : state) {
    regions[1].content = regions[1].content.ends_with('!') ? "Click the export button" : "Click the export button!";
    overlay = std::make_shared<const AnnotationOverlay>(regions, CropRegion::fullFrame(), FramingStyle{},
                                                        layout1080p(), folder.path(), overlay.get());
    benchmark::DoNotOptimize(overlay->layerCount());
  }
}
BENCHMARK(BM_AnnotationOverlayEditBesideAPicture)->Unit(benchmark::kMillisecond);

TypingFrameState typingRow() {
  TypingFrameState typing;
  typing.visible = true;
  typing.opacity = 0.8;
  typing.chips = {{"⌘", TypingChipRole::modifier, 0.3}, {"⇧", TypingChipRole::modifier, 0.3},
                  {"K", TypingChipRole::keycap, 1}, {"hello world", TypingChipRole::typedText, 0.5}};
  return typing;
}

// A row that changes every frame (its last chip's emphasis), so each is drawn anew.
void BM_TypingChipPanel1080p(benchmark::State& state) {
  const TypingChipOverlay overlay(layout1080p());
  TypingFrameState typing = typingRow();
  TypingChipOverlay::Scratch scratch;
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    typing.chips.back().emphasis = flip ? 0.5 : 0.6;
    overlay.draw(viewOf(frame), typing, scratch);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TypingChipPanel1080p);

// The same row frame after frame, as between the key presses of a burst.
void BM_TypingChipPanelHeld1080p(benchmark::State& state) {
  const TypingChipOverlay overlay(layout1080p());
  const TypingFrameState typing = typingRow();
  TypingChipOverlay::Scratch scratch;
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  for (auto _ : state) {
    overlay.draw(viewOf(frame), typing, scratch);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TypingChipPanelHeld1080p);

}  // namespace overlay_bench
}  // namespace zividadaz
