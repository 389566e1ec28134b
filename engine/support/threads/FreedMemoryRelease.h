#pragma once

#include <malloc.h>

namespace zividadaz {

// Hands the heap's free pages back to the system when the scope ends. A job that went through
// hundreds of megabytes of pictures on several threads leaves them free but resident in the
// allocator's arenas, where the next job's own pattern of sizes reuses them only in part: each
// export would start higher than the one before. The release costs a walk over the arenas, so it
// belongs at the end of a job that large, not in a loop.
class FreedMemoryRelease {
 public:
  FreedMemoryRelease() = default;
  FreedMemoryRelease(const FreedMemoryRelease&) = delete;
  FreedMemoryRelease& operator=(const FreedMemoryRelease&) = delete;
  ~FreedMemoryRelease() { malloc_trim(0); }
};

}  // namespace zividadaz
