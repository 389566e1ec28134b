#include "engine/planning/FramingRenderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace framing_renderer_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

const FramingRenderer kRenderer;

TEST(FramingRendererTest, StateCopiesTheTrackStyle) {
  const FramingTrack track{
      FramingStyle::make({.padding = 48,
                          .cornerRadius = 24,
                          .shadow = ShadowStyle::make({.opacity = 0.25, .blurRadius = 32, .offsetX = 0, .offsetY = 10}),
                          .background = BackgroundStyle::gradient("#101010", "#202020")})};
  const FramingRenderState state = kRenderer.state(track);
  EXPECT_EQ(state, (FramingRenderState{48, 24, {0.25, 32, 0, 10}, BackgroundStyle::gradient("#101010", "#202020")}));
  EXPECT_EQ(state, FramingRenderState::from(track.style));
}

TEST(FramingRendererTest, StateKeepsValuesAStyleWasReadWith) {
  const auto style = decodeJson<FramingStyle>(R"({
      "padding": -5, "cornerRadius": -2,
      "shadow": {"opacity": 3, "blurRadius": -1, "offsetX": 0, "offsetY": 0},
      "background": {"solid": {"colorHex": "#000000"}}})");
  const FramingRenderState state = kRenderer.state(FramingTrack{style});
  EXPECT_EQ(state.contentPadding, -5);
  EXPECT_EQ(state.cornerRadius, -2);
  EXPECT_EQ(state.shadow.opacity, 3);
}

TEST(FramingRendererTest, EqualityAndHashFollowEveryField) {
  const std::hash<FramingRenderState> hash;
  const FramingRenderState a = FramingRenderState::from(FramingStyle::defaultStyle());
  const FramingRenderState b = kRenderer.state(FramingTrack{FramingStyle::defaultStyle()});
  EXPECT_EQ(a, b);
  EXPECT_EQ(hash(a), hash(b));
  FramingRenderState otherEnd = a;
  otherEnd.background = BackgroundStyle::gradient("#111827", "#334156");
  EXPECT_NE(a, otherEnd);
  EXPECT_NE(hash(a), hash(otherEnd));
}

TEST(FramingRendererTest, JsonWritesTheFourKeysAndRequiresThemOnRead) {
  const FramingRenderState state = FramingRenderState::from(FramingStyle::defaultStyle());
  EXPECT_EQ(Json(state), parseJsonText(R"({
      "contentPadding": 48, "cornerRadius": 24,
      "shadow": {"opacity": 0.25, "blurRadius": 32, "offsetX": 0, "offsetY": 10},
      "background": {"gradient": {"startHex": "#111827", "endHex": "#334155"}}})"));
  EXPECT_EQ(roundTrip(state), state);
  constexpr const char* kShadow = R"("shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0, "offsetY": 0})";
  constexpr const char* kBackground = R"("background": {"solid": {"colorHex": "#000000"}})";
  const std::string withoutPadding = std::string(R"({"cornerRadius": 1, )") + kShadow + ", " + kBackground + "}";
  const std::string nullRadius =
      std::string(R"({"contentPadding": 1, "cornerRadius": null, )") + kShadow + ", " + kBackground + "}";
  const std::string textPadding =
      std::string(R"({"contentPadding": "1", "cornerRadius": 1, )") + kShadow + ", " + kBackground + "}";
  const std::string noBackground = std::string(R"({"contentPadding": 1, "cornerRadius": 1, )") + kShadow + "}";
  const std::string shortShadow = std::string(R"({"contentPadding": 1, "cornerRadius": 1, "shadow": {"opacity": 0,
      "blurRadius": 0, "offsetX": 0}, )") + kBackground + "}";
  expectDecodeFailures<FramingRenderState>({
      {withoutPadding.c_str(), JsonDecodeErrorCase::keyNotFound, "contentPadding"},
      {nullRadius.c_str(), JsonDecodeErrorCase::valueNotFound, "cornerRadius"},
      {textPadding.c_str(), JsonDecodeErrorCase::typeMismatch, "contentPadding"},
      {noBackground.c_str(), JsonDecodeErrorCase::keyNotFound, "background"},
      {shortShadow.c_str(), JsonDecodeErrorCase::keyNotFound, "shadow.offsetY"},
  });
}

}  // namespace framing_renderer_test
}  // namespace zividadaz
