#include "engine/planning/AutoZoomGenerator.h"

#include <cstddef>
#include <optional>

#include "engine/support/ids/Uuid.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// The clicks of one cluster, summed as they come.
struct Cluster {
  double firstTime = 0;
  double lastTime = 0;
  double xSum = 0;
  double ySum = 0;
  std::size_t count = 0;

  void add(const MouseEvent& click) {
    if (count == 0) firstTime = click.timestamp;
    lastTime = click.timestamp;
    xSum += click.location.x;
    ySum += click.location.y;
    ++count;
  }

  // None when the cluster starts where the movie has already ended.
  std::optional<ZoomSegment> segment(const AutoZoomConfig& config, double movieSeconds) const {
    const double n = static_cast<double>(count);
    const double start = atLeast(firstTime - config.preRollSeconds, 0);
    // Written so that a NaN length bounds nothing.
    if (start >= movieSeconds) return std::nullopt;
    const double end = lastTime + config.postRollSeconds;
    // `make` keeps the end after the start and the scale at least 1.
    return ZoomSegment::make({.id = Uuid::random(),
                              .startTime = start,
                              .endTime = end > movieSeconds ? movieSeconds : end,
                              .focus = {xSum / n, ySum / n},
                              .scale = config.targetScale,
                              .enabled = true,
                              .mode = ZoomMode::auto_,
                              .transitionStyle = ZoomTransitionStyle::smooth});
  }
};

}  // namespace

AutoZoomConfig AutoZoomConfig::make(AutoZoomConfig fields) {
  return {atLeast(fields.clusterWindowSeconds, 0.05), atLeast(fields.preRollSeconds, 0),
          atLeast(fields.postRollSeconds, 0), atLeast(fields.targetScale, 1)};
}

std::vector<ZoomSegment> AutoZoomGenerator::generate(const EventTimeline& events, const AutoZoomConfig& config,
                                                     double movieSeconds) const {
  std::vector<ZoomSegment> segments;
  Cluster cluster;
  const auto close = [&] {
    if (std::optional<ZoomSegment> segment = cluster.segment(config, movieSeconds)) segments.push_back(*segment);
  };
  for (const MouseEvent& event : events.mouseEvents) {
    if (event.kind != MouseEventKind::clicked) continue;
    // Measured from the cluster's previous click; written so that a NaN gap opens a new cluster.
    const bool joins = cluster.count > 0 && event.timestamp - cluster.lastTime <= config.clusterWindowSeconds;
    if (cluster.count > 0 && !joins) {
      close();
      cluster = {};
    }
    cluster.add(event);
  }
  if (cluster.count > 0) close();
  return segments;
}

}  // namespace zividadaz
