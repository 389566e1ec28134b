#include <gtest/gtest.h>

#include <functional>

#include "engine/timeline/model/AutoZoomApplyStrategy.h"
#include "engine/timeline/model/InspectorState.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace inspector_state_test {

using testing::decodeJson;
using testing::roundTrip;

TEST(InspectorStateTest, JsonFormHasTheRequiredSelectedTrack) {
  const InspectorState state{"Motion Blur"};
  EXPECT_EQ(Json(state), (Json{{"selectedTrack", "Motion Blur"}}));
  EXPECT_EQ(roundTrip(state), state);
  testing::expectDecodeFailures<InspectorState>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "selectedTrack"},
      {R"({"selectedTrack": null})", JsonDecodeErrorCase::valueNotFound, "selectedTrack"},
      {R"({"selectedTrack": 3})", JsonDecodeErrorCase::typeMismatch, "selectedTrack"},
  });
  EXPECT_EQ(std::hash<InspectorState>{}(decodeJson<InspectorState>(R"({"selectedTrack": "Zoom"})")),
            std::hash<InspectorState>{}(InspectorState{"Zoom"}));
}

TEST(InspectorStateTest, AutoZoomApplyStrategyIsWrittenAsItsBareName) {
  EXPECT_EQ(Json(AutoZoomApplyStrategy::mergeNonDestructive), "mergeNonDestructive");
  EXPECT_EQ(decodeJson<AutoZoomApplyStrategy>(R"("replaceTrack")"), AutoZoomApplyStrategy::replaceTrack);
  testing::expectDecodeFailures<AutoZoomApplyStrategy>({
      {R"("merge")", JsonDecodeErrorCase::dataCorrupted, ""},
      {R"("ReplaceTrack")", JsonDecodeErrorCase::dataCorrupted, ""},
  });
}

}  // namespace inspector_state_test
}  // namespace zividadaz
