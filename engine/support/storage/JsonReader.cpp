#include "engine/support/storage/JsonReader.h"

#include <cmath>
#include <vector>

namespace zividadaz {
namespace {

const char* jsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "a dictionary";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

}  // namespace

Json parseJsonText(std::string_view text) {
  // The parser ends its input at a NUL byte outside a string although it is given the length, so
  // "{}\0garbage" would read as "{}" and a damaged file as a whole one. No JSON text holds a NUL.
  if (text.find('\0') == std::string_view::npos) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) return value;
  }
  throw JsonDecodeError(JsonDecodeErrorCase::dataCorrupted, "The given data was not valid JSON.", "");
}

JsonNode JsonNode::child(std::string_view key) const& {
  const Json& object = present("Dictionary");
  if (!object.is_object()) {
    failTypeMismatch("Dictionary");
  }
  const auto found = object.find(key);
  const Json* value = found == object.end() ? nullptr : &*found;
  return JsonNode(value, this, key);
}

JsonNode JsonNode::element(std::size_t index) const& {
  const Json& array = present("Array");
  if (!array.is_array()) {
    failTypeMismatch("Array");
  }
  if (index >= array.size()) {
    JsonNode(nullptr, this, index).fail(JsonDecodeErrorCase::valueNotFound, "Unkeyed container is at end.");
  }
  return JsonNode(&array[index], this, index);
}

bool JsonNode::contains(std::string_view key) const {
  if (value_ == nullptr || !value_->is_object()) return false;
  const auto found = value_->find(key);
  return found != value_->end() && !found->is_null();
}

const Json& JsonNode::json() const { return present("value"); }

std::size_t JsonNode::size() const {
  requireArray();
  return value_->size();
}

void JsonNode::requireObject() const {
  if (!present("Dictionary").is_object()) failTypeMismatch("Dictionary");
}

void JsonNode::requireArray() const {
  if (!present("Array").is_array()) failTypeMismatch("Array");
}

double JsonNode::number() const {
  const Json& value = present("Double");
  if (!value.is_number()) failTypeMismatch("Double");
  return value.get<double>();
}

std::int64_t JsonNode::integer() const {
  const Json& value = present("Int");
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    return value.get<std::int64_t>();
  }
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<std::uint64_t>();
    if (std::in_range<std::int64_t>(unsignedValue)) return static_cast<std::int64_t>(unsignedValue);
    failDataCorrupted("Parsed JSON number <" + value.dump() + "> does not fit in Int.");
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 2.0 reads as 2; 2.5 or a value beyond the range of Int does not.
    if (std::isfinite(number) && std::trunc(number) == number && number >= -9.2233720368547758e18 &&
        number < 9.2233720368547758e18) {
      return static_cast<std::int64_t>(number);
    }
    failDataCorrupted("Parsed JSON number <" + value.dump() + "> does not fit in Int.");
  }
  failTypeMismatch("Int");
}

bool JsonNode::boolean() const {
  const Json& value = present("Bool");
  if (!value.is_boolean()) failTypeMismatch("Bool");
  return value.get<bool>();
}

std::string JsonNode::string() const { return std::string(stringView()); }

std::string_view JsonNode::stringView() const {
  const Json& value = present("String");
  if (!value.is_string()) failTypeMismatch("String");
  return value.get_ref<const std::string&>();
}

Uuid JsonNode::uuid() const {
  const std::string_view text = stringView();
  if (auto id = Uuid::parse(text)) return *id;
  failDataCorrupted("Attempted to decode UUID from invalid UUID string.");
}

std::size_t JsonNode::oneCaseKey(std::span<const std::string_view> caseKeys) const {
  requireObject();
  std::size_t found = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < caseKeys.size(); ++i) {
    if (value_->find(caseKeys[i]) != value_->end()) {
      found = i;
      ++count;
    }
  }
  if (count != 1) fail(JsonDecodeErrorCase::typeMismatch, "Invalid number of keys found, expected one.");
  return found;
}

std::string JsonNode::path() const {
  std::vector<const JsonNode*> chain;
  for (const JsonNode* node = this; node != nullptr && node->link_ != Link::root; node = node->parent_) {
    chain.push_back(node);
  }
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const JsonNode* node = *it;
    if (node->link_ == Link::key) {
      if (!text.empty()) text.push_back('.');
      text.append(node->key_);
    } else {
      text.push_back('[');
      text.append(std::to_string(node->index_));
      text.push_back(']');
    }
  }
  return text;
}

void JsonNode::fail(JsonDecodeErrorCase errorCase, std::string description) const {
  throw JsonDecodeError(errorCase, std::move(description), path());
}

const Json& JsonNode::present(const char* expected) const {
  if (value_ == nullptr) {
    std::string description = "No value associated with key \"";
    description.append(key_);
    description.append("\".");
    fail(JsonDecodeErrorCase::keyNotFound, std::move(description));
  }
  if (value_->is_null()) {
    fail(JsonDecodeErrorCase::valueNotFound, std::string("Expected ") + expected + " value but found null instead.");
  }
  return *value_;
}

void JsonNode::failTypeMismatch(const char* expected) const {
  fail(JsonDecodeErrorCase::typeMismatch,
       std::string("Expected to decode ") + expected + " but found " + jsonTypeName(*value_) + " instead.");
}

void JsonNode::failInvalidEnumeration(std::string_view raw) const {
  std::string description = "Cannot initialize enumeration from invalid String value ";
  description.append(raw);
  failDataCorrupted(std::move(description));
}

}  // namespace zividadaz
