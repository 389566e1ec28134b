#include "engine/support/storage/JsonWriter.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/support/storage/JsonErrors.h"

namespace zividadaz {
namespace {

// The first non-finite number in `root`, or null. Iterative, so deep nesting cannot exhaust the stack.
const Json* findNonFinite(const Json& root) {
  std::vector<const Json*> pending{&root};
  while (!pending.empty()) {
    const Json* value = pending.back();
    pending.pop_back();
    if (value->is_number_float()) {
      if (!std::isfinite(value->get<double>())) return value;
    } else if (value->is_structured()) {
      for (const Json& element : *value) {
        if (element.is_structured() || element.is_number_float()) pending.push_back(&element);
      }
    }
  }
  return nullptr;
}

// The key path of `target` inside `root`; only computed once a failure is certain.
std::string pathTo(const Json& root, const Json* target) {
  struct Pending {
    const Json* value;
    std::string path;
  };
  std::vector<Pending> pending{{&root, std::string()}};
  while (!pending.empty()) {
    Pending item = std::move(pending.back());
    pending.pop_back();
    if (item.value == target) return item.path;
    if (item.value->is_object()) {
      for (auto it = item.value->begin(); it != item.value->end(); ++it) {
        pending.push_back({&*it, item.path.empty() ? it.key() : item.path + "." + it.key()});
      }
    } else if (item.value->is_array()) {
      for (std::size_t i = 0; i < item.value->size(); ++i) {
        pending.push_back({&(*item.value)[i], item.path + "[" + std::to_string(i) + "]"});
      }
    }
  }
  return {};
}

void checkFinite(const Json& root) {
  if (const Json* bad = findNonFinite(root)) {
    throw JsonEncodeError(pathTo(root, bad));
  }
}

}  // namespace

void requireFiniteNumbers(const Json& value) { checkFinite(value); }

std::string writeJsonText(const Json& value) {
  checkFinite(value);
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string writeJsonLine(const Json& value) {
  checkFinite(value);
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void to_json(Json& json, const Uuid& id) { json = id.toString(); }

}  // namespace zividadaz
