#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class BrandKitStoreErrorCase { presetNotFound, invalidPresetName };

// The fixed message of each case.
constexpr std::string_view errorDescription(BrandKitStoreErrorCase errorCase) {
  switch (errorCase) {
    case BrandKitStoreErrorCase::presetNotFound:
      return "Brand kit preset was not found.";
    case BrandKitStoreErrorCase::invalidPresetName:
      return "Brand kit preset name is required.";
  }
  return "Brand kit preset was not found.";
}

// The brand-kit store's own failures; file and JSON failures reach callers as `FileError`,
// `JsonDecodeError` and `JsonEncodeError`. Two errors are equal when they have the same case.
class BrandKitStoreError : public CaseError<BrandKitStoreErrorCase> {
 public:
  explicit BrandKitStoreError(BrandKitStoreErrorCase errorCase)
      : CaseError(errorCase, std::string(errorDescription(errorCase))) {}

  friend bool operator==(const BrandKitStoreError& a, const BrandKitStoreError& b) noexcept {
    return a.errorCase() == b.errorCase();
  }
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::BrandKitStoreError> {
  std::size_t operator()(const zividadaz::BrandKitStoreError& e) const noexcept {
    return std::hash<zividadaz::BrandKitStoreErrorCase>{}(e.errorCase());
  }
};
