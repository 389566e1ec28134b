#include "app/recorder/capture/CaptureSourceOption.h"

#include <cstdint>

#include "engine/support/values/Hasher.h"

namespace {

// A marker 1 and the value when present, a marker 0 when absent.
template <class T>
void addOptional(zividadaz::Hasher& hasher, const std::optional<T>& value) {
  if (!value) {
    hasher.add(std::uint64_t{0});
    return;
  }
  hasher.add(std::uint64_t{1});
  if constexpr (std::is_same_v<T, std::string>) {
    hasher.add(std::string_view(*value));
  } else {
    hasher.addHashable(*value);
  }
}

}  // namespace

std::size_t std::hash<zividadaz::app::CaptureSourceOption>::operator()(
    const zividadaz::app::CaptureSourceOption& option) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(std::string_view(option.id))
      .add(zividadaz::rawValue(option.kind))
      .add(std::string_view(option.title))
      .add(std::string_view(option.subtitle))
      .addHashable(option.target);
  addOptional(hasher, option.captureBounds);
  addOptional(hasher, option.applicationName);
  addOptional(hasher, option.bundleIdentifier);
  addOptional(hasher, option.processIdentifier);
  return hasher.value();
}
