#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// How generated zoom segments enter the zoom track: merged beside the existing ones, leaving out
// duplicates, or replacing every existing segment, manual ones included.
enum class AutoZoomApplyStrategy { mergeNonDestructive, replaceTrack };

template <>
struct EnumTable<AutoZoomApplyStrategy> {
  using E = AutoZoomApplyStrategy;
  static constexpr std::array cases{EnumCase<E>{E::mergeNonDestructive, "mergeNonDestructive"},
                                    EnumCase<E>{E::replaceTrack, "replaceTrack"}};
};

}  // namespace zividadaz
