#include "app/editor/brandkits/BrandKitNaming.h"

#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {

std::optional<std::string> BrandKitNaming::savedName(std::string_view draft) {
  std::string trimmed = trimmingWhitespaceAndNewlines(draft);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

std::string BrandKitNaming::renamedName(std::string_view draft, std::string_view kitName) {
  std::string trimmed = trimmingWhitespaceAndNewlines(draft);
  if (!trimmed.empty()) return trimmed;
  return std::string(kitName) + " Renamed";
}

std::string BrandKitNaming::tooltip(RowAction action, std::string_view kitName) {
  const std::string name(kitName);
  switch (action) {
    case RowAction::apply:
      return "Apply the " + name + " brand kit.";
    case RowAction::rename:
      return "Rename the " + name + " brand kit using the preset name field.";
    case RowAction::duplicate:
      return "Duplicate the " + name + " brand kit.";
    case RowAction::remove:
      return "Delete the " + name + " brand kit.";
  }
  return {};
}

std::string BrandKitNaming::countBadge(std::size_t count) { return count == 0 ? std::string() : std::to_string(count); }

}  // namespace zividadaz::app
