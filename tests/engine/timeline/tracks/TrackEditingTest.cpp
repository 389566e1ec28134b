#include "engine/timeline/tracks/TrackEditing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/timeline/tracks/SpeedTrack.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {
namespace track_editing_test {

// The zoom and speed tracks share one bounds rule; every row runs through both.
TEST(TrackEditingTest, UpdateBoundsOfBothTracksClampsTheSameWay) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    double initialStart, initialEnd;
    std::optional<double> start, end;
    double expectedStart, expectedEnd;
  };
  const Case cases[] = {
      {"negative start", 1, 3, -2, std::nullopt, 0, 3},
      {"start past the end", 1, 3, 5, std::nullopt, 5, 5},
      {"end before the start", 1, 3, std::nullopt, 0.5, 1, 1},
      {"both", 2, 4, 1, 9, 1, 9},
      {"end before the new start", 2, 4, 6, 1, 6, 6},
      {"NaN start", 1, 3, nan, std::nullopt, 0, 3},
      {"NaN end", 2, 4, std::nullopt, nan, 2, 2},
      {"neither", 2, 4, std::nullopt, std::nullopt, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Uuid id = Uuid::random();

    ZoomTrack zoom = ZoomTrack::make({ZoomSegment::make({.id = id,
                                                         .startTime = c.initialStart,
                                                         .endTime = c.initialEnd,
                                                         .focus = Vec2{},
                                                         .scale = 2,
                                                         .enabled = true,
                                                         .mode = ZoomMode::auto_,
                                                         .transitionStyle = ZoomTransitionStyle::smooth})});
    zoom.updateBounds(id, c.start, c.end);
    EXPECT_EQ(zoom.segments[0].startTime, c.expectedStart);
    EXPECT_EQ(zoom.segments[0].endTime, c.expectedEnd);

    SpeedTrack speed = SpeedTrack::make({SpeedRegion::make(
        {.id = id, .startTime = c.initialStart, .endTime = c.initialEnd, .speed = PlaybackSpeed::x2})});
    speed.updateBounds(id, c.start, c.end);
    EXPECT_EQ(speed.regions[0].startTime, c.expectedStart);
    EXPECT_EQ(speed.regions[0].endTime, c.expectedEnd);
  }
}

}  // namespace track_editing_test
}  // namespace zividadaz
