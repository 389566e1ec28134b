#include "engine/graphics/PictureBytes.h"

#include <cstring>

namespace zividadaz::graphics {

bool MemoryPictureBytes::read(std::uint64_t at, std::size_t count, std::uint8_t* into) {
  if (at > bytes_.size() || bytes_.size() - at < count) return false;
  std::memcpy(into, bytes_.data() + at, count);
  return true;
}

bool FilePictureBytes::read(std::uint64_t at, std::size_t count, std::uint8_t* into) {
  if (!stream_) return false;
  stream_.seekg(static_cast<std::streamoff>(at));
  stream_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
  const bool whole = stream_.gcount() == static_cast<std::streamsize>(count);
  stream_.clear();
  return whole;
}

}  // namespace zividadaz::graphics
