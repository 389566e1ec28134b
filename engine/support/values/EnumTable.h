#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zividadaz {

// One case of an enumeration with a raw string.
template <class E>
struct EnumCase {
  E value;
  std::string_view raw;
};

// Specialise for each enumeration with raw strings, listing every case in declaration order:
//
//   template <> struct EnumTable<ZoomMode> {
//     static constexpr std::array cases{EnumCase<ZoomMode>{ZoomMode::auto_, "auto"}, ...};
//   };
template <class E>
struct EnumTable;

template <class E>
concept RawEnum = requires { EnumTable<E>::cases; };

// The raw string of a case; empty for a value outside the table.
template <RawEnum E>
constexpr std::string_view rawValue(E value) {
  for (const auto& entry : EnumTable<E>::cases) {
    if (entry.value == value) {
      return entry.raw;
    }
  }
  return {};
}

// The case whose raw string is exactly `raw`.
template <RawEnum E>
constexpr std::optional<E> fromRaw(std::string_view raw) {
  for (const auto& entry : EnumTable<E>::cases) {
    if (entry.raw == raw) {
      return entry.value;
    }
  }
  return std::nullopt;
}

// Every case in declaration order.
template <RawEnum E>
constexpr auto allCases() {
  constexpr auto& table = EnumTable<E>::cases;
  std::array<E, table.size()> values{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    values[i] = table[i].value;
  }
  return values;
}

// Position of a case in declaration order; the table's size for a value outside it.
template <RawEnum E>
constexpr std::size_t caseIndex(E value) {
  constexpr auto& table = EnumTable<E>::cases;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].value == value) {
      return i;
    }
  }
  return table.size();
}

}  // namespace zividadaz
