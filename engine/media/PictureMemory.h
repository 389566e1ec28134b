#pragma once

#include <cstddef>

#include "engine/support/threads/FreedMemoryRelease.h"

namespace zividadaz::media {

// Blocks of this size or more (every picture plane from a quarter of 1080p up) are mapped from
// the system on their own and unmapped when freed, once `PictureMemoryScope` has been entered.
inline constexpr std::size_t kMappedBlockBytes = std::size_t{256} << 10;

// What a job that goes through hundreds of megabytes of pictures on many threads (an export)
// does with its memory, so the job after it starts where this one started.
//
// Left to itself, glibc maps a large block on its own only until the first such block is freed;
// from then on every block up to that size (up to 32 MB) is carved from the arena of the thread
// that asks for it, and each arena keeps a free top of up to twice that size, which even
// `malloc_trim` does not hand back. An export's render workers, decoder and encoder threads each
// draw pictures from their own arena, so every export but the first left tens of megabytes on
// each of them that the next export's threads, with their own pattern of sizes, reuse only in
// part: a second export in the same process peaked that much higher. Entering the scope maps
// every block of `kMappedBlockBytes` or more on its own for the rest of the process (the setting
// cannot be undone, and nothing gains from undoing it: pictures are recycled through pools, so a
// mapping is made once per buffer, not once per frame) and lets an arena keep a free top of
// twice that at most. Leaving it hands the free pages of every arena back to the system.
class PictureMemoryScope {
 public:
  PictureMemoryScope() noexcept;
  PictureMemoryScope(const PictureMemoryScope&) = delete;
  PictureMemoryScope& operator=(const PictureMemoryScope&) = delete;

 private:
  FreedMemoryRelease release_;
};

}  // namespace zividadaz::media
