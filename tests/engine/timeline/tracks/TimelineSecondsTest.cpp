#include "engine/timeline/tracks/TimelineSeconds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace zividadaz {
namespace timeline_seconds_test {

// The point of the types is what does not compile: a bare double, the other time line, or the
// sum of two times.
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };

static_assert(!std::is_convertible_v<double, SourceSeconds>);
static_assert(!std::is_convertible_v<SourceSeconds, double>);
static_assert(!std::is_convertible_v<SourceSeconds, EditedSeconds>);
static_assert(!std::is_constructible_v<EditedSeconds, SourceSeconds>);
static_assert(!std::equality_comparable_with<SourceSeconds, EditedSeconds>);
static_assert(!Addable<SourceSeconds, SourceSeconds>);
static_assert(!Addable<SourceSeconds, EditedSeconds>);
static_assert(Addable<SourceSeconds, double>);
static_assert(std::is_trivially_copyable_v<EditedSeconds>);

// Arithmetic within one time line, usable in constant expressions.
static_assert(SourceSeconds(2) + 1.5 == SourceSeconds(3.5));
static_assert(EditedSeconds(2) - 0.5 == EditedSeconds(1.5));
static_assert(SourceSeconds(5) - SourceSeconds(2) == 3.0);
static_assert(SourceSeconds() == SourceSeconds(0));
static_assert(SourceSeconds(1) < SourceSeconds(2) && EditedSeconds(2) >= EditedSeconds(2));

TEST(TimelineSecondsTest, NotANumberIsUnorderedAsADoubleIs) {
  const SourceSeconds nan(std::nan(""));
  EXPECT_NE(nan, nan);
  EXPECT_FALSE(nan < SourceSeconds(0));
  EXPECT_FALSE(nan >= SourceSeconds(0));
  EXPECT_TRUE(std::isnan(nan.seconds()));
}

}  // namespace timeline_seconds_test
}  // namespace zividadaz
