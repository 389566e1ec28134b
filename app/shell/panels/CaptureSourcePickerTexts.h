#pragma once

#include <string>
#include <string_view>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/shell/presenters/CaptureSourcePickerPresentation.h"

// The texts the source picker sheet derives from its presentation and search text.
namespace zividadaz::app::CaptureSourcePickerTexts {

struct EmptyState {
  std::string title;
  std::string message;
  friend bool operator==(const EmptyState&, const EmptyState&) = default;
};

// "No matches", or "3 matches • 1 displays • 2 windows" (the plural whatever the count).
std::string sourceCountSummary(const CaptureSourcePickerPresentation& presentation);

// "Available sources" while the search text is empty, else "Search results" (blanks count).
std::string listHeading(std::string_view searchText);

// What an empty list says, by whether anything is typed.
EmptyState emptyState(std::string_view searchText);

// "Display", "Window" or "Area".
std::string_view kindLabel(CaptureSourceOption::Kind kind);

// The row's tile symbol: a check mark when selected, else the kind's symbol.
std::string_view tileSymbol(CaptureSourceOption::Kind kind, bool selected);

}  // namespace zividadaz::app::CaptureSourcePickerTexts
