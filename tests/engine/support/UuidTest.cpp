#include "engine/support/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace zividadaz {
namespace {

TEST(UuidTest, ReadsEitherCaseAndWritesUpperCase) {
  const auto lower = Uuid::parse("a1b2c3d4-e5f6-4789-8abc-def012345678");
  const auto upper = Uuid::parse("A1B2C3D4-E5F6-4789-8ABC-DEF012345678");
  ASSERT_TRUE(lower && upper);
  EXPECT_EQ(*lower, *upper);
  EXPECT_EQ(lower->toString(), "A1B2C3D4-E5F6-4789-8ABC-DEF012345678");
  EXPECT_EQ(Uuid::parse(lower->toString()), lower);
}

TEST(UuidTest, RefusesMalformedText) {
  for (const char* text : {"", "A1B2C3D4E5F6-4789-8ABC-DEF012345678", "A1B2C3D4-E5F6-4789-8ABC-DEF01234567",
                           "A1B2C3D4-E5F6-4789-8ABC-DEF0123456789", "G1B2C3D4-E5F6-4789-8ABC-DEF012345678",
                           "A1B2C3D4_E5F6-4789-8ABC-DEF012345678", "{A1B2C3D4-E5F6-4789-8ABC-DEF01234567}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Uuid::parse(text).has_value());
  }
}

TEST(UuidTest, RandomIdsAreVersion4AndDistinct) {
  std::unordered_set<Uuid> seen;
  for (int i = 0; i < 1000; ++i) {
    const Uuid id = Uuid::random();
    const std::string text = id.toString();
    EXPECT_EQ(text[14], '4');
    EXPECT_TRUE(text[19] == '8' || text[19] == '9' || text[19] == 'A' || text[19] == 'B');
    EXPECT_TRUE(seen.insert(id).second);
  }
}

TEST(UuidTest, OrderingMatchesTextOrder) {
  std::set<Uuid> ids;
  std::set<std::string> texts;
  for (int i = 0; i < 200; ++i) {
    const Uuid id = Uuid::random();
    ids.insert(id);
    texts.insert(id.toString());
  }
  auto text = texts.begin();
  for (const Uuid& id : ids) {
    EXPECT_EQ(id.toString(), *text++);
  }
}

}  // namespace
}  // namespace zividadaz
