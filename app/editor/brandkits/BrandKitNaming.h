#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zividadaz::app {

// The brand-kit controls' texts and names, decided from the shared name draft and the kit a row
// was built with.
struct BrandKitNaming {
  BrandKitNaming() = delete;

  // Who the editor saves kits as.
  static constexpr std::string_view kAuthor = "local";

  // The row buttons whose hover help names their kit.
  enum class RowAction { apply, rename, duplicate, remove };

  // The draft without white space and line breaks at either end; none when nothing is left, and
  // then nothing is saved.
  static std::optional<std::string> savedName(std::string_view draft);
  // The trimmed draft, or the kit's own name followed by " Renamed" when the draft is blank.
  static std::string renamedName(std::string_view draft, std::string_view kitName);
  // "Apply the <name> brand kit." and its siblings.
  static std::string tooltip(RowAction action, std::string_view kitName);
  // The popover's badge: the number of kits, or empty (no badge) for none.
  static std::string countBadge(std::size_t count);
};

}  // namespace zividadaz::app
