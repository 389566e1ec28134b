#include <gtest/gtest.h>

#include <functional>

#include "engine/planning/PreviewPerformanceProfile.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace preview_performance_profile_test {

using testing::decodeJson;
using testing::roundTrip;

TEST(PreviewPerformanceProfileTest, JsonFormHasBothKeysAndBothAreRequired) {
  const PreviewPerformanceProfile profile{true, false};
  EXPECT_EQ(Json(profile), (Json{{"halfResolution", true}, {"reduceBlurSamplesWhileScrubbing", false}}));
  EXPECT_EQ(roundTrip(profile), profile);
  EXPECT_EQ(decodeJson<PreviewPerformanceProfile>(R"({"halfResolution": false, "reduceBlurSamplesWhileScrubbing": true,
                                                      "other": 1})"),
            (PreviewPerformanceProfile{false, true}));
  testing::expectDecodeFailures<PreviewPerformanceProfile>({
      {R"({"halfResolution": true})", JsonDecodeErrorCase::keyNotFound, "reduceBlurSamplesWhileScrubbing"},
      {R"({"halfResolution": null, "reduceBlurSamplesWhileScrubbing": true})", JsonDecodeErrorCase::valueNotFound,
       "halfResolution"},
      {R"({"halfResolution": 1, "reduceBlurSamplesWhileScrubbing": true})", JsonDecodeErrorCase::typeMismatch,
       "halfResolution"},
  });
}

TEST(PreviewPerformanceProfileTest, EqualityAndHashTellTheFieldsApart) {
  const std::hash<PreviewPerformanceProfile> hash;
  EXPECT_EQ(hash({true, true}), hash({true, true}));
  EXPECT_NE((PreviewPerformanceProfile{true, false}), (PreviewPerformanceProfile{false, true}));
  EXPECT_NE(hash({true, false}), hash({false, true}));
}

}  // namespace preview_performance_profile_test
}  // namespace zividadaz
