#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zividadaz {

// Sorts `values` so that no element stands after one it comes `before`, keeping the relative
// order of elements that neither comes before. Unlike the standard sorts it is well defined for
// any comparison, also one that is not a strict weak ordering (the listing orders of the stores
// leave names equal but for case unordered, yet order exactly equal names by id). Insertion
// sort: quadratic, meant for the short lists of the stores.
template <class T, class Before>
void sortStably(std::vector<T>& values, Before before) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(values[j], values[j - 1]); --j) {
      std::swap(values[j], values[j - 1]);
    }
  }
}

}  // namespace zividadaz
