#include "engine/graphics/PictureBytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zividadaz::graphics {

bool MemoryPictureBytes::read(std::uint64_t at, std::size_t count, std::uint8_t* into) {
  if (at > bytes_.size() || bytes_.size() - at < count) return false;
  std::memcpy(into, bytes_.data() + at, count);
  return true;
}

bool DescriptorPictureBytes::read(std::uint64_t at, std::size_t count, std::uint8_t* into) {
  for (std::size_t done = 0; done < count;) {
    const ssize_t read = ::pread(fd_, into + done, count - done, static_cast<off_t>(at + done));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    done += static_cast<std::size_t>(read);
  }
  return true;
}

}  // namespace zividadaz::graphics
