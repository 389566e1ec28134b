#include "engine/media/PictureMemory.h"

#include <malloc.h>

namespace zividadaz::media {

PictureMemoryScope::PictureMemoryScope() noexcept {
  static const bool applied = [] {
    // Either setting also stops glibc from moving both thresholds with the blocks freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMappedBlockBytes));
    return true;
  }();
  static_cast<void>(applied);
}

}  // namespace zividadaz::media
