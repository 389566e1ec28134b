#include "engine/support/threads/FreedMemoryRelease.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/ResidentMemory.h"

namespace zividadaz {
namespace {

// Freed blocks under a block still in use stay resident in the heap until released: the
// allocator can only shrink the heap from its top.
volatile int sink = 0;  // keeps the blocks' writes from being optimised away

TEST(FreedMemoryReleaseTest, FreePagesBelowABlockStillInUseGoBackToTheSystem) {
  constexpr std::size_t kBlock = 64 * 1024;  // below the size the allocator maps on its own
  constexpr int kBlocks = 1024;              // 64 MB
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[kBlock]);
    std::memset(blocks.back().get(), 1, kBlock);
    sink = sink + blocks.back()[kBlock - 1];
  }
  const std::unique_ptr<char[]> top(new char[kBlock]);
  std::memset(top.get(), 1, kBlock);
  blocks.clear();
  const long before = testing::residentKilobytes();
  { const FreedMemoryRelease release; }
  const long after = testing::residentKilobytes();
  ASSERT_GT(before, 0);
  EXPECT_LT(after, before - 32 * 1024) << "resident " << before << " kB before the release, " << after << " after";
}

}  // namespace
}  // namespace zividadaz
