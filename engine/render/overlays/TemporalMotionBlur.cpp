#include "engine/render/overlays/TemporalMotionBlur.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/PixelBlend.h"
#include "engine/render/overlays/FrameGeometry.h"

namespace zividadaz {

namespace {

constexpr std::size_t kMaxSamples = 128;  // what the 16-bit sums average exactly

Rect2D extentOf(graphics::ConstBgraView picture) {
  return {0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
}

// Zoom factors too small to show are no zoom, so such samples of one frame share a rendering.
CameraTransform visibleCamera(const CameraTransform& camera) {
  return camera.scale > kNoZoomScale ? camera : CameraTransform::identity();
}

void addLayer(std::vector<MotionBlurScratch::Layer>& layers, graphics::ConstBgraView picture,
              const CameraTransform& camera) {
  for (MotionBlurScratch::Layer& layer : layers) {
    if (layer.picture.data == picture.data && layer.camera == camera) {
      ++layer.count;
      return;
    }
  }
  layers.push_back({picture, camera, 1});
}

bool opaque(graphics::ConstBgraView frame, const graphics::PixelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* row = frame.row(y) + 4 * rect.x;
    for (int x = 0; x < rect.width; ++x) {
      if (row[4 * x + 3] != 255) return false;
    }
  }
  return true;
}

}  // namespace

void applyTemporalMotionBlur(const FramedPictureRenderer& renderer, const media::VideoFrame& source,
                             const MotionBlurRequest& request, graphics::BgraView frame, MotionBlurScratch& scratch,
                             graphics::LoopKind loop) {
  const graphics::ConstBgraView sourcePixels = pixelsOf(source);
  if (!renderer.fits(frame) || sourcePixels.empty()) return;
  const ZoomTrackIndex emptyTrack;
  const ZoomTrackIndex& zoom = request.zoomTrack != nullptr ? *request.zoomTrack : emptyTrack;
  // Without a mapper the two time lines are one.
  auto sourceTime = [&](double edited) {
    return request.timeMapper != nullptr ? request.timeMapper->sourceTime(EditedSeconds(edited)).seconds() : edited;
  };
  auto cameraAt = [&](double seconds) { return visibleCamera(request.animator.transform(seconds, zoom)); };

  const std::span<const double> times = request.sampleTimes.first(std::min(request.sampleTimes.size(), kMaxSamples));
  if (times.empty()) {
    renderer.render(sourcePixels, cameraAt(sourceTime(request.centerTime)), request.pan, frame, scratch.resample, loop);
    return;
  }
  const Rect2D target = extentOf(sourcePixels);
  scratch.layers.clear();
  scratch.held.clear();

  // The centre frame is the one the frame shows without blur, and samples landing on the decoded
  // frame the sampler gives for the centre time show it too: a recording's grabs are stamped off
  // its grid, so the sampler's frame for an instant need not be the one the pass decoded for it.
  const graphics::ConstBgraView centre = sourcePixels;
  std::int64_t centreKey = 0;
  if (request.sampler != nullptr) {
    centreKey = request.sampler->quantizer().key(request.centerTime);
    if (auto sample = request.sampler->sample(request.centerTime)) {
      centreKey = sample->actualFrameKey;
      scratch.held.push_back(std::move(sample));
    }
  }

  // Every sample is seen through the camera of its own instant, whichever decoded frame it shows:
  // at a source's own rate all samples of a frame land on one decoded frame, and the zoom's
  // motion is all there is to blur. At rest every camera is the same and so is every layer.
  for (const double time : times) {
    std::shared_ptr<const TemporalFrameSampler::Sample> sample;
    if (request.sampler != nullptr) sample = request.sampler->sample(time);
    const graphics::ConstBgraView candidate = sample ? pixelsOf(sample->image) : centre;
    const bool usable = !candidate.empty() && !requiresCenterFrameReuse(extentOf(candidate), target);
    const CameraTransform camera = cameraAt(sourceTime(time));
    if (!usable) {
      addLayer(scratch.layers, sourcePixels, camera);
    } else if (!sample || sample->actualFrameKey == centreKey) {
      addLayer(scratch.layers, centre, camera);
    } else {
      addLayer(scratch.layers, candidate, camera);
    }
    if (sample) scratch.held.push_back(std::move(sample));
  }

  const graphics::PixelRect content = renderer.plate().contentPixels(request.pan);
  if (scratch.layers.size() == 1) {
    // The mean of identical layers is that layer.
    renderer.resamplePicture(scratch.layers.front().picture, scratch.layers.front().camera, request.pan, frame,
                             scratch.resample, loop);
  } else {
    const std::size_t rowValues = static_cast<std::size_t>(content.width) * 4;
    scratch.sums.assign(rowValues * static_cast<std::size_t>(content.height), 0);
    // Each layer is drawn into the frame's own content pixels, which the mean overwrites below:
    // no second frame-sized picture per worker.
    for (const MotionBlurScratch::Layer& layer : scratch.layers) {
      renderer.resamplePicture(layer.picture, layer.camera, request.pan, frame, scratch.resample, loop);
      for (int y = 0; y < content.height; ++y) {
        graphics::accumulateRow(scratch.sums.data() + rowValues * static_cast<std::size_t>(y),
                                frame.row(content.y + y) + 4 * content.x, content.width, layer.count, loop);
      }
    }
    for (int y = 0; y < content.height; ++y) {
      graphics::averageRow(scratch.sums.data() + rowValues * static_cast<std::size_t>(y),
                           frame.row(content.y + y) + 4 * content.x, content.width, static_cast<int>(times.size()),
                           loop);
    }
  }
  if (!opaque(frame, content)) {
    // Where the mean lets light through, the current frame without zoom shows.
    scratch.layer.resize(frame.width, frame.height);
    const graphics::BgraView under = scratch.layer.view();
    renderer.resamplePicture(sourcePixels, CameraTransform::identity(), request.pan, under, scratch.resample, loop);
    for (int y = content.y; y < content.y + content.height; ++y) {
      graphics::overRow(frame.row(y) + 4 * content.x, under.row(y) + 4 * content.x, content.width, loop);
    }
  }
  renderer.plate().composite(frame, request.pan, loop);
  scratch.held.clear();
}

}  // namespace zividadaz
