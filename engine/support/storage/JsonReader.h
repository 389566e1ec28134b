#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/GeometryJson.h"
#include "engine/support/storage/JsonErrors.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz {

using Json = nlohmann::json;

// Parses JSON text; text that is not JSON (also text holding a NUL byte anywhere) fails with a
// data-corrupted `JsonDecodeError`.
Json parseJsonText(std::string_view text);

class JsonNode;

template <class T>
concept JsonDecodable = requires(const JsonNode& node) {
  { T::fromJson(node) } -> std::same_as<T>;
};

// A read-only view on one value of a parsed document that knows its key path, so every failure
// names where it happened. The path is kept as links to the parent views and built only when an
// error is raised: a child view must not outlive its parent, which is why `child` and `element`
// can only be called on named views.
//
// Strict readers use `required`/`optional`; tolerant readers use `valueOr`. Every read of a
// missing key fails with keyNotFound, of a null with valueNotFound, of a wrong JSON type with
// typeMismatch and of an unknown enumeration string with dataCorrupted.
class JsonNode {
 public:
  explicit JsonNode(const Json& root) noexcept : value_(&root) {}

  // --- navigation ---
  JsonNode child(std::string_view key) const&;  // fails unless this is an object
  JsonNode child(std::string_view key) const&& = delete;
  JsonNode element(std::size_t index) const&;  // index < size()
  JsonNode element(std::size_t index) const&& = delete;

  bool isMissing() const noexcept { return value_ == nullptr; }
  bool isNullOrMissing() const noexcept { return value_ == nullptr || value_->is_null(); }
  bool contains(std::string_view key) const;  // present and not null
  const Json& json() const;                   // fails when missing
  std::size_t size() const;                   // number of elements; fails unless an array
  void requireObject() const;
  void requireArray() const;

  // --- scalar reads ---
  double number() const;
  std::int64_t integer() const;  // also accepts an integral float such as 2.0
  bool boolean() const;
  std::string string() const;
  std::string_view stringView() const;
  Uuid uuid() const;

  template <RawEnum E>
  E enumeration() const {
    const std::string_view raw = stringView();
    if (auto value = fromRaw<E>(raw)) {
      return *value;
    }
    failInvalidEnumeration(raw);
  }

  // Reads any supported type: double, bool, integers, std::string, Uuid, raw enumerations, the
  // geometry values (GeometryJson.h), std::vector and std::optional of them, and every type with
  // `static T fromJson(const JsonNode&)`.
  template <class T>
  T read() const;

  // --- object helpers ---
  template <class T>
  T required(std::string_view key) const {
    const JsonNode node = child(key);
    return node.template read<T>();
  }
  // Missing or null gives nullopt.
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const JsonNode node = child(key);
    if (node.isNullOrMissing()) return std::nullopt;
    return node.template read<T>();
  }
  // The position in `caseKeys` of the one key this object holds, for enumerations with payloads
  // written as {"<case>": payload}. Other keys are ignored; a key holding null still counts. None
  // or several fail with a type mismatch "Invalid number of keys found, expected one.".
  std::size_t oneCaseKey(std::span<const std::string_view> caseKeys) const;

  // Missing or null gives `fallback` (the tolerant reader's rule).
  template <class T>
  T valueOr(std::string_view key, T fallback) const {
    const JsonNode node = child(key);
    if (node.isNullOrMissing()) return fallback;
    return node.template read<T>();
  }

  // --- failures ---
  std::string path() const;
  [[noreturn]] void fail(JsonDecodeErrorCase errorCase, std::string description) const;
  [[noreturn]] void failDataCorrupted(std::string description) const {
    fail(JsonDecodeErrorCase::dataCorrupted, std::move(description));
  }

 private:
  enum class Link : std::uint8_t { root, key, index };

  JsonNode(const Json* value, const JsonNode* parent, std::string_view key) noexcept
      : value_(value), parent_(parent), key_(key), link_(Link::key) {}
  JsonNode(const Json* value, const JsonNode* parent, std::size_t index) noexcept
      : value_(value), parent_(parent), index_(index), link_(Link::index) {}

  const Json& present(const char* expected) const;
  [[noreturn]] void failTypeMismatch(const char* expected) const;
  [[noreturn]] void failInvalidEnumeration(std::string_view raw) const;

  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};

  const Json* value_ = nullptr;
  const JsonNode* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  Link link_ = Link::root;
};

template <class T>
T JsonNode::read() const {
  if constexpr (std::is_same_v<T, double>) {
    return number();
  } else if constexpr (std::is_same_v<T, bool>) {
    return boolean();
  } else if constexpr (std::is_integral_v<T>) {
    const std::int64_t value = integer();
    if (!std::in_range<T>(value)) {
      failDataCorrupted("Parsed JSON number <" + std::to_string(value) + "> does not fit.");
    }
    return static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return string();
  } else if constexpr (std::is_same_v<T, Uuid>) {
    return uuid();
  } else if constexpr (RawEnum<T>) {
    return enumeration<T>();
  } else if constexpr (IsOptional<T>::value) {
    if (isNullOrMissing()) return std::nullopt;
    return read<typename T::value_type>();
  } else if constexpr (IsVector<T>::value) {
    requireArray();
    T values;
    const std::size_t count = size();
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const JsonNode node = element(i);
      values.push_back(node.template read<typename T::value_type>());
    }
    return values;
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Size2D> || std::is_same_v<T, Rect2D>) {
    return fromJson(*this, std::type_identity<T>{});
  } else {
    static_assert(JsonDecodable<T>, "type has no fromJson(const JsonNode&)");
    return T::fromJson(*this);
  }
}

}  // namespace zividadaz
