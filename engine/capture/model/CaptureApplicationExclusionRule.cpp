#include "engine/capture/model/CaptureApplicationExclusionRule.h"

#include <unistd.h>

#include <vector>

#include "engine/support/values/Constants.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

bool CaptureApplicationExclusionRule::excludes(std::optional<std::string_view> bundleIdentifier,
                                               std::optional<std::int32_t> processIdentifier) const {
  if (bundleIdentifier && bundleIdentifiers.find(std::string(*bundleIdentifier)) != bundleIdentifiers.end()) {
    return true;
  }
  return processIdentifier && processIdentifiers.contains(*processIdentifier);
}

CaptureApplicationExclusionRule CaptureApplicationExclusionRule::united(
    const CaptureApplicationExclusionRule& other) const {
  CaptureApplicationExclusionRule rule = *this;
  rule.bundleIdentifiers.insert(other.bundleIdentifiers.begin(), other.bundleIdentifiers.end());
  rule.processIdentifiers.insert(other.processIdentifiers.begin(), other.processIdentifiers.end());
  return rule;
}

CaptureApplicationExclusionRule CaptureApplicationExclusionRule::currentProcess() {
  return {{std::string(ZividadazConstants::windowClassName)}, {static_cast<std::int32_t>(::getpid())}};
}

CaptureApplicationExclusionRule CaptureApplicationExclusionRule::fromJson(const JsonNode& node) {
  const auto bundles = node.required<std::vector<std::string>>("bundleIdentifiers");
  const auto processes = node.required<std::vector<std::int32_t>>("processIdentifiers");
  return {{bundles.begin(), bundles.end()}, {processes.begin(), processes.end()}};
}

void to_json(Json& json, const CaptureApplicationExclusionRule& rule) {
  json = Json{{"bundleIdentifiers", rule.bundleIdentifiers}, {"processIdentifiers", rule.processIdentifiers}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::CaptureApplicationExclusionRule>::operator()(
    const zividadaz::CaptureApplicationExclusionRule& rule) const noexcept {
  // Sets iterate in order, so equal rules feed the same sequence.
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(rule.bundleIdentifiers.size()));
  for (const std::string& identifier : rule.bundleIdentifiers) hasher.add(std::string_view(identifier));
  hasher.add(static_cast<std::uint64_t>(rule.processIdentifiers.size()));
  for (const std::int32_t process : rule.processIdentifiers) hasher.add(static_cast<std::int64_t>(process));
  return hasher.value();
}
