#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zividadaz {

// A 128-bit identifier. Written as 36-character upper-case hyphenated text; read in either case.
// Byte-wise ordering equals the order of the text form.
class Uuid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  // The nil identifier (all zero).
  constexpr Uuid() = default;
  constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

  // A new random identifier (version 4, RFC 4122 variant) from the kernel's generator. Thread-safe;
  // throws an `EngineError` in the unlikely case that the system refuses random bytes.
  static Uuid random();

  // Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper or lower case; nullopt otherwise.
  static std::optional<Uuid> parse(std::string_view text);

  std::string toString() const;
  const Bytes& bytes() const noexcept { return bytes_; }
  bool isNil() const noexcept;

  friend constexpr bool operator==(const Uuid&, const Uuid&) = default;
  friend constexpr std::strong_ordering operator<=>(const Uuid&, const Uuid&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::Uuid> {
  std::size_t operator()(const zividadaz::Uuid& id) const noexcept;
};
