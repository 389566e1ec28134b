#include "engine/support/ids/Uuid.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

namespace zividadaz {
namespace uuid_test {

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

TEST(UuidTest, ThreadsStartedTogetherDrawDistinctIds) {
  constexpr int kThreads = 8;
  constexpr int kIdsPerThread = 2000;
  std::vector<std::vector<Uuid>> drawn(kThreads);
  std::barrier start(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        for (int i = 0; i < kIdsPerThread; ++i) drawn[static_cast<std::size_t>(t)].push_back(Uuid::random());
      });
    }
  }
  std::unordered_set<Uuid> seen;
  for (const auto& ids : drawn) {
    for (const Uuid& id : ids) {
      EXPECT_EQ(id.bytes()[6] & 0xF0, 0x40);
      EXPECT_EQ(id.bytes()[8] & 0xC0, 0x80);
      EXPECT_TRUE(seen.insert(id).second) << id.toString();
    }
  }
}

// A forked child must not replay the parent's sequence: a generator state kept in the process
// would be copied into the child.
TEST(UuidTest, ForkedChildDrawsOtherIdsThanItsParent) {
  (void)Uuid::random();  // whatever state the generator keeps exists before the fork
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const Uuid id = Uuid::random();
    const ssize_t written = ::write(pipeEnds[1], id.bytes().data(), id.bytes().size());
    ::_exit(written == static_cast<ssize_t>(id.bytes().size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  const Uuid parentID = Uuid::random();
  Uuid::Bytes childBytes{};
  const ssize_t received = ::read(pipeEnds[0], childBytes.data(), childBytes.size());
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(received, static_cast<ssize_t>(childBytes.size()));
  EXPECT_NE(Uuid(childBytes), parentID);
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

}  // namespace uuid_test
}  // namespace zividadaz
